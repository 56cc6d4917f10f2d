#!/usr/bin/env bash
# Prints what the chart costs, each figure measured side by side with
# /bin/true in this one run:
#   bytes        what build/colchart writes for the whole chart
#   instructions of the whole process (valgrind --tool=callgrind's total)
#   peak memory  maximum resident set (/usr/bin/time -f %M), median of runs
#   wall time    median of repeated runs
#   COLCHART.COM the DOS program's size
# Usage: bench/bench.sh [BUILD_DIR]   (default build; make builds it)
set -euo pipefail
build=${1:-build}
prog=$build/colchart
com=$build/COLCHART.COM
[ -x "$prog" ] || { echo "bench: no $prog; run make first" >&2; exit 1; }
runs=${RUNS:-200}

bytes=$("$prog" | wc -c)
echo "bytes written:        $bytes (budget 4400; at 9600 baud $(awk -v b="$bytes" 'BEGIN { printf "%.1f", b * 10 / 9600 }') s)"

instructions() {
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
        sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}
if command -v valgrind >/dev/null; then
    ci=$(instructions "$prog")
    ti=$(instructions /bin/true)
    echo "instructions:         $ci vs /bin/true $ti: $(awk -v a="$ci" -v b="$ti" 'BEGIN { printf "%.2f", a / b }')x (budget 1.5x)"
else
    echo "instructions:         valgrind not installed"
fi

median_rss() {
    for _ in $(seq 21); do /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1; done | sort -n | sed -n 11p
}
if [ -x /usr/bin/time ]; then
    cm=$(median_rss "$prog")
    tm=$(median_rss /bin/true)
    echo "peak memory:          $cm KiB vs /bin/true $tm KiB: $(awk -v a="$cm" -v b="$tm" 'BEGIN { printf "%.2f", a / b }')x (budget 1.5x)"
else
    echo "peak memory:          /usr/bin/time not installed (Debian package time)"
fi

python3 - "$prog" "$runs" <<'PY'
import os, statistics, subprocess, sys, time
prog, runs = sys.argv[1], int(sys.argv[2])
def median(cmd):
    times = []
    with open(os.devnull, "wb") as null:
        for _ in range(runs):
            t = time.perf_counter()
            subprocess.run(cmd, stdout=null, check=True)
            times.append(time.perf_counter() - t)
    return statistics.median(times)
# interleave a warm-up so neither side pays for a cold cache
median([prog]); median(["/bin/true"])
c, t = median([prog]), median(["/bin/true"])
print(f"wall time:            {c * 1e6:.0f} us vs /bin/true {t * 1e6:.0f} us: {c / t:.2f}x (median of {runs} runs)")
PY

if [ -f "$com" ]; then
    echo "COLCHART.COM:         $(stat -c %s "$com") bytes (budget 2048)"
fi
