#!/bin/sh
# Boots Debian's kernel in QEMU on the VGA text console (vgacon) and runs a
# program there from each of several starts, all in one boot:
#   console.sh MACHINES CACHE PROGRAM STARTS OUT
# MACHINES is the build's machines.tsv, whose row vgacon is the machine.
# CACHE keeps the kernel between runs: the linux-image package that
# linux-image-amd64 names, fetched with apt-get download and unpacked
# (only its vmlinuz), nothing installed.  PROGRAM must be linked
# statically.  STARTS is a folder of files 00, 01, ...: the bytes tty1 gets
# before each run.  OUT gets what the machine sends through its serial
# port: for each start, "START name", the exit status, /dev/vcsa1 in
# base64 and "END name".
set -eu
machines=$1 cache=$2 program=$3 starts=$4 out=$5
# The row: vgacon, the emulator, its files, "--", its arguments, "--", ...
tab=$(printf '\t')
row=$(awk -F "$tab" '$1 == "vgacon"' "$machines")
[ -n "$row" ] || { echo "console.sh: $machines has no machine vgacon" >&2; exit 1; }
set -f
IFS=$tab
# shellcheck disable=SC2086
set -- $row
IFS=' '
emulator=$2
shift 2
while [ "$1" != -- ]; do shift; done
shift
args=
while [ "$1" != -- ]; do args="$args $1"; shift; done
set +f
mkdir -p "$cache"
kernel=$(ls "$cache"/vmlinuz-* 2>/dev/null | head -1 || true)
if [ -z "$kernel" ]; then
    package=$(apt-cache depends linux-image-amd64 |
        sed -n 's/^ *Depends: \(linux-image-[0-9][^ ]*\)$/\1/p' | head -1)
    [ -n "$package" ] || { echo "console.sh: apt-cache names no linux-image package" >&2; exit 1; }
    (cd "$cache" && apt-get download -q "$package" 2>/dev/null) ||
        { echo "console.sh: apt-get download $package failed" >&2; exit 1; }
    deb=$(ls "$cache"/"$package"_*.deb | head -1)
    # The kernel alone: the package's modules are not needed.
    dpkg-deb --fsys-tarfile "$deb" | tar -x -C "$cache" --wildcards './boot/vmlinuz-*'
    mv "$cache"/boot/vmlinuz-* "$cache"/ && rmdir "$cache"/boot && rm -f "$deb"
    kernel=$(ls "$cache"/vmlinuz-* | head -1)
fi

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/bin" "$root/dev" "$root/proc" "$root/starts"
cp "$(command -v busybox)" "$root/bin/busybox"
cp "$program" "$root/program"
cp "$starts"/* "$root/starts/"
# tty1 in UTF-8 (ESC % G) after a reset (ESC c), each start's bytes, the
# program on tty1 (a real tty: ONLCR applies), then the screen.
cat > "$root/init" <<'INIT'
#!/bin/busybox sh
/bin/busybox --install -s /bin
mount -t devtmpfs dev /dev
mount -t proc proc /proc
for start in /starts/*; do
    name=${start##*/}
    printf '\033c\033%%G' > /dev/tty1
    cat "$start" > /dev/tty1
    /program > /dev/tty1
    status=$?
    echo "START $name"
    echo "status $status"
    base64 /dev/vcsa1
    echo "END $name"
done
reboot -f
INIT
chmod +x "$root/init"
(cd "$root" && find . | busybox cpio -o -H newc 2>/dev/null) > "$root.cpio"
# shellcheck disable=SC2086
timeout 300 "$emulator" $args -m 256 -display none -no-reboot \
    -kernel "$kernel" -initrd "$root.cpio" -serial "file:$out" \
    -append "nomodeset console=ttyS0 quiet loglevel=1 consoleblank=0 panic=-1" >/dev/null
rm -f "$root.cpio"
