# package_root.sh, sourced: in a private mount namespace (unshare -m, as
# root), the machine as colchart's Debian package leaves it, over copies,
# so that nothing of the real machine changes:
#   package_root WORK SOURCE BUILD [FIRMWARE]
# /boot, an ext2 disk of its own (WORK/boot.img, its UUID BOOT_UUID, on a
# loop device, as grub-probe needs a block device) holding colchart.lkrn; /etc/grub.d, a folder holding the package's script alone;
# /usr/share/colchart, the package's files (an overlay over /usr/share);
# /sys/firmware, a folder of FIRMWARE's files: each efi/efivars/NAME, the
# firmware's variable NAME (attributes, then value), as Linux shows them.
BOOT_UUID=c01c4a27-0000-4000-8000-000000000000
package_root() {
    work=$1 source=$2 build=$3 firmware=${4:-}
    mount --make-rprivate /
    rm -rf "$work/boot.img" "$work/boot"
    mkdir -p "$work/boot"
    cp "$build/colchart.lkrn" "$work/boot/"
    mke2fs -q -t ext2 -U "$BOOT_UUID" -E root_owner=0:0 -d "$work/boot" "$work/boot.img" 4M >/dev/null
    # A loop device that GRUB's scripts take for a disk: under a node's name
    # of its own, not /dev/loopN (to them, a file on another disk).  The
    # kernel frees it once the namespace's mounts of it are gone (mount -o
    # loop's autoclear).
    mkdir -p "$work/loop"
    mount -o loop "$work/boot.img" "$work/loop"
    rm -f "$work/disk"
    mknod "$work/disk" b $(stat -c '0x%t 0x%T' "$(findmnt -n -o SOURCE "$work/loop")")
    mount "$work/disk" /boot
    mount -t tmpfs colchart-grub.d /etc/grub.d
    cp "$source/doc/debian/grub.d" /etc/grub.d/35_colchart
    rm -rf "$work/share" "$work/share-work"
    mkdir -p "$work/share/colchart" "$work/share-work"
    cp "$source/doc/debian/mok.sh" "$build/colchart.lkrn.hash" "$work/share/colchart/"
    mount -t overlay colchart-share -o "lowerdir=/usr/share,upperdir=$work/share,workdir=$work/share-work" /usr/share
    mount -t tmpfs colchart-firmware /sys/firmware
    [ -z "$firmware" ] || cp -R "$firmware/." /sys/firmware/
    mkdir -p /var/lib
    mount -t tmpfs colchart-state /var/lib
}
