#!/usr/bin/env bash
# Prints what the chart costs, each figure measured side by side with
# /bin/true in this one run:
#   bytes        what build/colchart writes for the whole chart: the
#                terminal form (on a pseudo-terminal) and the file form
#   instructions of the whole process (valgrind --tool=callgrind's total),
#                like the figures below with standard output /dev/null, so
#                for the file form
#   peak memory  maximum resident set (/usr/bin/time -f %M), median of runs
#   wall time    median of repeated runs
#   COLCHART.COM the DOS program's size, its code and its chart data
#   COLCHART.EFI its size for each UEFI architecture, and its console calls for the
#                chart in the 80x25 and 100x31 modes, counted on a console
#                of the bench's own (tests/efi/console_calls.cpp)
#   other CPUs   the terminal program's size for each
#   boot disks   colchart-bios.img's, colchart.img's and colchart.iso's sizes,
#                plain and gzipped
#   colchart.exe its console calls (Wine's relay log) for the chart in an
#                80x25 console and at the bottom of a 9,001-row buffer, and
#                its time in Wine's console next to `wine cmd /c exit`
# Usage: bench/bench.sh [BUILD_DIR]   (default build; make bench builds it)
# The Wine figures need a Wine prefix: BUILD_DIR/wineprefix (or WINEPREFIX),
# made the first time, about 700 MB and 40 s.
set -euo pipefail
build=${1:-build}
prog=$build/colchart
com=$build/COLCHART.COM
[ -x "$prog" ] || { echo "bench: no $prog; run make first" >&2; exit 1; }
runs=${RUNS:-200}

# On a raw 80x25 pseudo-terminal: no ONLCR, the bytes as the program sends
# them.
bytes=$(python3 - "$prog" <<'PY'
import fcntl, os, pty, struct, subprocess, sys, termios, tty
master, slave = pty.openpty()
tty.setraw(slave)
fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
child = subprocess.Popen([sys.argv[1]], stdout=slave)
os.close(slave)
n = 0
while True:
    try:
        data = os.read(master, 65536)
    except OSError:
        break
    if not data:
        break
    n += len(data)
child.wait()
print(n)
PY
)
echo "bytes written:        $bytes on a terminal (at 9600 baud $(awk -v b="$bytes" 'BEGIN { printf "%.1f", b * 10 / 9600 }') s)"
echo "file form:            $("$prog" | wc -c) bytes"

instructions() {
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
        sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}
if command -v valgrind >/dev/null; then
    ci=$(instructions "$prog")
    ti=$(instructions /bin/true)
    echo "instructions:         $ci vs /bin/true $ti: $(awk -v a="$ci" -v b="$ti" 'BEGIN { printf "%.2f", a / b }')x"
else
    echo "instructions:         valgrind not installed"
fi

median_rss() {
    for _ in $(seq 21); do /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1; done | sort -n | sed -n 11p
}
if [ -x /usr/bin/time ]; then
    cm=$(median_rss "$prog")
    tm=$(median_rss /bin/true)
    echo "peak memory:          $cm KiB vs /bin/true $tm KiB: $(awk -v a="$cm" -v b="$tm" 'BEGIN { printf "%.2f", a / b }')x"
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
    size=$(stat -c %s "$com")
    text=$(nm "$build/colchart_com.elf" 2>/dev/null | sed -n 's/^\([0-9a-f]*\) . program_text$/\1/p')
    if [ -n "$text" ]; then
        code=$(( 0x$text - 0x100 ))
        split=": $code of 8086 code, $(( size - code )) of chart"
    else
        split=""
    fi
    echo "COLCHART.COM:         $size bytes$split (the link refuses more than 2048)"
fi

# Each UEFI architecture's COLCHART.EFI, as the build lists them.
sh "$(dirname "$0")/../scripts/facts" "$build" uefi | while IFS=$'\t' read -r name file; do
    [ -f "$build/$file" ] &&
        printf '%-22s%s bytes\n' "COLCHART.EFI $name:" "$(stat -c %s "$build/$file")"
done
if [ -x "$build/tests/efi_console_calls" ]; then
    "$build/tests/efi_console_calls" | sed 's/^/COLCHART.EFI calls:   /'
fi
# The terminal program for each other CPU, as the build lists them.
sh "$(dirname "$0")/../scripts/facts" "$build" cpu | while IFS=$'\t' read -r name file _; do
    [ -f "$build/$file" ] && printf '%-22s%s bytes, static\n' "colchart $name:" "$(stat -c %s "$build/$file")"
done
for disk in colchart-bios.img colchart.img colchart.iso; do
    image=$build/$disk
    if [ -f "$image" ]; then
        printf '%-22s%s bytes, %s gzipped\n' "$disk:" "$(stat -c %s "$image")" \
            "$(gzip -9n < "$image" | wc -c)"
    fi
done

exe=$build/colchart.exe
if [ -f "$exe" ] && command -v wine >/dev/null; then
    export WINEPREFIX=${WINEPREFIX:-$(realpath "$build")/wineprefix}
    if [ ! -d "$WINEPREFIX" ]; then
        echo "bench: making a Wine prefix in $WINEPREFIX for colchart.exe (about 700 MB," \
            "about 40 s, once; the tests make the same one)"
        WINEDEBUG=-all wineboot -i </dev/null >/dev/null 2>&1
    fi
    python3 - "$build" "${WINE_RUNS:-9}" <<'PY'
import fcntl, os, pty, re, select, statistics, struct, sys, termios, time
build, runs = os.path.realpath(sys.argv[1]), int(sys.argv[2])
def win(path):
    return "Z:" + path.replace("/", "\\")
exe, prep = win(build + "/colchart.exe"), win(build + "/PREP.EXE")

def console(command, debug="-all", log=os.devnull):
    """Runs `wine cmd /c COMMAND` in an 80x25 console; its time."""
    start = time.perf_counter()
    pid, fd = pty.fork()
    if pid == 0:
        fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        err = os.open(log, os.O_WRONLY | os.O_CREAT | os.O_TRUNC)
        os.dup2(err, 2)
        os.environ["WINEDEBUG"] = debug
        os.environ.pop("DISPLAY", None)
        os.execvp("wine", ["wine", "cmd", "/c", command])
    while True:
        if select.select([fd], [], [], 0.02)[0]:
            try:
                os.read(fd, 65536)
            except OSError:
                pass
        if os.waitpid(pid, os.WNOHANG)[0]:
            return time.perf_counter() - start

def console_calls(command):
    """The console functions colchart.exe's own code calls."""
    log = build + "/bench-relay.log"
    console(command, "-all,+relay,+loaddll", log)
    lines = open(log, errors="replace").read().splitlines()
    os.remove(log)
    tid = None
    for line in lines:
        m = re.match(r"([0-9a-f]+):trace:loaddll:.*Loaded L\".*colchart\.exe\"", line)
        if m:
            tid = m.group(1)
    return sum(1 for line in lines if tid and line.startswith(tid + ":Call ")
               and "Console" in line.split("(")[0] and "ret=14" in line)

small = console_calls(exe)
tall = console_calls(prep + " 9000 0 1 9001 & " + exe) if os.path.exists(build + "/PREP.EXE") else "?"
print(f"colchart.exe calls:   {small} console calls in 80x25, {tall} at the bottom of 9,001 rows")
console("exit")
c = statistics.median(console(exe) for _ in range(runs))
t = statistics.median(console("exit") for _ in range(runs))
print(f"colchart.exe time:    {c * 1e3:.0f} ms in Wine's console vs wine cmd /c exit {t * 1e3:.0f} ms (median of {runs})")
PY
fi
