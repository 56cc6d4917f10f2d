#!/bin/sh
# /etc/grub.d/35_colchart, of colchart's Debian package: GRUB's menu entry
# "PC colour chart", /boot/colchart.lkrn started by linux16 on a BIOS and
# by chainloader on x86-64 UEFI.  Under Secure Boot, shim starts it only
# once its hash is in the MOK list or waits there for the owner's
# confirmation (mok.sh): until then there is no UEFI entry, rather than
# one that only shows shim's refusal.
set -e

prefix=/usr
exec_prefix=/usr
datarootdir=/usr/share
. "$pkgdatadir/grub-mkconfig_lib"

file=/boot/colchart.lkrn
mok=/usr/share/colchart/mok.sh
[ -f "$file" ] && [ -f "$mok" ] && is_path_readable_by_grub "$file" || exit 0
. "$mok"
echo "Found PC colour chart: $file" >&2
path=$(make_system_path_relative_to_its_root "$file")
device=$(prepare_grub_to_access_device "$(${grub_probe} --target=device "$file")" | sed 's/^/\t\t/')

# entry COMMAND: the menu entry that starts the file by COMMAND.
entry() {
    printf '\tmenuentry "PC colour chart" --class colchart {\n%s\n\t\t%s %s\n\t}\n' \
        "$device" "$1" "$path"
}

printf 'if [ "$grub_platform" = pc ]; then\n'
entry linux16
printf 'fi\n'
if colchart_trusted; then
    printf 'if [ "$grub_platform" = efi ]; then\n  if [ "$grub_cpu" = x86_64 ]; then\n'
    entry chainloader
    printf '  fi\nfi\n'
else
    echo "colchart: Secure Boot is on and shim does not trust $file: no UEFI entry (see colchart(1))" >&2
fi
