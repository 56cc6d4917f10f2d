#!/bin/sh
# grub_menu.sh WORK SOURCE BUILD [FIRMWARE]: GRUB's menu as update-grub
# makes it on a machine with colchart's Debian package (package_root.sh,
# in a mount namespace of its own, so that nothing of this machine
# changes): WORK/grub.cfg, grub-mkconfig's output with the package's
# script alone in /etc/grub.d, and WORK/boot.img, the disk that was /boot,
# for a machine to boot the menu's entries from; grub-mkconfig's messages
# go to WORK/grub-mkconfig.log.  Needs root.
set -eu
work=$1 source=$2 build=$3 firmware=${4:-}
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$work"
rm -f "$work/grub.cfg"
unshare -m sh -eu -c '. "$1/package_root.sh"
    package_root "$2" "$3" "$4" "$5"
    grub-mkconfig -o "$2/grub.cfg" 2> "$2/grub-mkconfig.log"' \
    grub_menu "$here" "$work" "$source" "$build" "$firmware"
