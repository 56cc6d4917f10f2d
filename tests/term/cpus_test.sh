#!/usr/bin/env bash
# The terminal program built for each other CPU (the build's cpu facts),
# run by QEMU's user-mode emulator (its machine cpu-NAME), against the
# x86-64 program of the same build: the file form; the terminal form on a
# pseudo-terminal of several sizes (0x0 too, a terminal that tells none);
# and what it says, and its status, where standard output is full or
# closed.  Each must be the same bytes.
# Usage: cpus_test.sh BUILD_DIR
. "$(dirname "$0")/../release/common.sh"
facts() { sh "$src/scripts/facts" "$@"; }
# on_pty COLUMNS ROWS PROGRAM...: what PROGRAM writes on a pseudo-terminal
# of that size that passes its bytes on as they are.
on_pty() {
    python3 - "$@" <<'PY'
import fcntl, os, pty, struct, sys, termios, tty
columns, rows, argv = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3:]
pid, master = pty.fork()
if pid == 0:
    tty.setraw(0)
    fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))
    os.execv(argv[0], argv)
out = b""
while True:
    try:
        data = os.read(master, 4096)
    except OSError:
        break
    if not data:
        break
    out += data
os.waitpid(pid, 0)
sys.stdout.buffer.write(out)
PY
}
native=$build/colchart
cpus=$(facts "$build" cpu)
[ -n "$cpus" ] || fail "the build made the terminal program for no other CPU"
"$native" > "$tmp/native.file"
"$native" > /dev/full 2> "$tmp/native.full" && fail "the x86-64 program took /dev/full"
while IFS=$'\t' read -r name file _; do
    emulator=$(awk -F '\t' -v m="cpu-$name" '$1 == m { print $2 }' "$build/machines.tsv")
    [ -x "$emulator" ] || fail "$name: no machine cpu-$name"
    program=("$emulator" "$build/$file")
    "${program[@]}" > "$tmp/$name.file" || fail "$name: the program failed"
    cmp -s "$tmp/$name.file" "$tmp/native.file" || fail "$name: the file form differs from x86-64's"
    for size in "80 25" "132 50" "40 24" "0 0"; do
        # shellcheck disable=SC2086
        on_pty $size "${program[@]}" > "$tmp/$name.pty"
        # shellcheck disable=SC2086
        on_pty $size "$native" > "$tmp/native.pty"
        [ -s "$tmp/native.pty" ] || fail "no terminal form from x86-64 at $size"
        cmp -s "$tmp/$name.pty" "$tmp/native.pty" || fail "$name: the terminal form at $size differs from x86-64's"
    done
    status=0
    "${program[@]}" > /dev/full 2> "$tmp/$name.full" || status=$?
    [ $status = 1 ] || fail "$name: status $status on a full disk, not 1"
    cmp -s "$tmp/$name.full" "$tmp/native.full" || fail "$name on a full disk says: $(cat "$tmp/$name.full")"
    status=0
    "${program[@]}" >&- 2> "$tmp/$name.closed" || status=$?
    [ $status = 1 ] && grep -q "colchart: write error: Bad file descriptor" "$tmp/$name.closed" ||
        fail "$name with its output closed: status $status, $(cat "$tmp/$name.closed")"
    echo "$name: the same bytes as x86-64's"
done <<<"$cpus"
