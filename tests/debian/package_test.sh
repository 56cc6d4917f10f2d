#!/bin/sh
# package_test.sh SOURCE BUILD: colchart's Debian package on a PC, each
# case in a mount namespace of its own over copies (package_root.sh), as
# root: its maintainer scripts with a mokutil and an update-grub of the
# test's on PATH, which log their arguments, and GRUB's menu that its
# script gives grub-mkconfig; the firmware's variables are the case's.
set -eu
source=$(cd "$1" && pwd) build=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
work=$build/tests/debian/package
rm -rf "$work"
mkdir -p "$work"
hash=$(cat "$build/colchart.lkrn.hash")
old=0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef
failed=0

# bytes HEX: the bytes HEX's digits spell.
bytes() {
    for byte in $(printf %s "$1" | sed 's/../& /g'); do
        printf "\\$(printf %03o "0x$byte")"
    done
}
# A variable's attributes (non-volatile, boot and run time), then its value.
ATTRIBUTES=07000000
# esl HASH: an EFI_SIGNATURE_LIST of one SHA-256 hash, as MOK variables
# hold them: the type EFI_CERT_SHA256_GUID, the list's size (76), its
# header's (0), each signature's (48), then the owner (shim's GUID), the hash.
esl() { echo "2616c4c14c509240aca941f9369343284c00000000000000300000005036dab546e0004383ab3dd810dd8b23$1"; }

# firmware DIR WORDS...: DIR/efi/efivars as WORDS say: sb-on, sb-off
# (SecureBoot 1 or 0), listed=HASH (MokListRT holds it), waiting=HASH
# (MokNew), odd=HASH (MokListRT holds HASH's digits half a byte off).
firmware() {
    dir=$1/efi/efivars
    shift
    mkdir -p "$dir"
    for word; do
        case $word in
        sb-on) bytes ${ATTRIBUTES}01 > "$dir/SecureBoot-8be4df61-93ca-11d2-aa0d-00e098032b8c" ;;
        sb-off) bytes ${ATTRIBUTES}00 > "$dir/SecureBoot-8be4df61-93ca-11d2-aa0d-00e098032b8c" ;;
        listed=*) bytes "$ATTRIBUTES$(esl "${word#*=}")" > "$dir/MokListRT-605dab50-e046-4300-abb6-3dd810dd8b23" ;;
        waiting=*) bytes "$ATTRIBUTES$(esl "${word#*=}")" > "$dir/MokNew-605dab50-e046-4300-abb6-3dd810dd8b23" ;;
        odd=*) bytes "${ATTRIBUTES}0${word#*=}0" > "$dir/MokListRT-605dab50-e046-4300-abb6-3dd810dd8b23" ;;
        esac
    done
}

# run NAME SCRIPT ARGS -- FIRMWARE... -- SETUP...: in a namespace of its own,
# the package's maintainer SCRIPT with ARGS; SETUP words: no-mokutil,
# mokutil-fails, no-grub (no /boot/grub/grub.cfg), asked=HASH (the hash
# the package asked for before).  The calls go to WORK/NAME/calls.
run() {
    name=$1 script=$2
    shift 2
    args=
    while [ "$1" != -- ]; do args="$args $1"; shift; done
    shift
    case_dir=$work/$name
    mkdir -p "$case_dir/bin" "$case_dir/firmware"
    fw=
    while [ "$1" != -- ]; do fw="$fw $1"; shift; done
    shift
    firmware "$case_dir/firmware" $fw
    mokutil_status=0 asked= grub=yes tools=yes
    for word; do
        case $word in
        no-mokutil) tools= ;;
        mokutil-fails) mokutil_status=1 ;;
        no-grub) grub= ;;
        asked=*) asked=${word#*=} ;;
        esac
    done
    printf '#!/bin/sh\necho "update-grub $*" >> "%s"\n' "$case_dir/calls" > "$case_dir/bin/update-grub"
    [ -z "$tools" ] ||
        printf '#!/bin/sh\necho "mokutil $*" >> "%s"\nexit %s\n' "$case_dir/calls" "$mokutil_status" > "$case_dir/bin/mokutil"
    chmod 755 "$case_dir/bin"/*
    : > "$case_dir/calls"
    unshare -m sh -eu -c '. "$1/package_root.sh"
        package_root "$2" "$3" "$4" "$2/firmware"
        [ -z "$7" ] || { mkdir -p /boot/grub; : > /boot/grub/grub.cfg; }
        [ -z "$8" ] || { mkdir -p /var/lib/colchart; echo "$8" > /var/lib/colchart/mok-hash; }
        PATH=$2/bin:/usr/sbin:/usr/bin:/sbin:/bin sh "$3/doc/debian/$5" $6 2> "$2/messages"
        cat /var/lib/colchart/mok-hash > "$2/asked" 2>/dev/null || : > "$2/asked"' \
        run "$here" "$case_dir" "$source" "$build" "$script" "$args" "$grub" "$asked"
}

# expect NAME WHAT WANT: the case's calls (WHAT "calls", in order), the
# hash it leaves as asked for ("asked"), or a line of its messages
# ("says", grep's pattern) are WANT.
expect() {
    case $2 in
    calls) got=$(cat "$work/$1/calls") ;;
    asked) got=$(cat "$work/$1/asked") ;;
    says) if grep -q -- "$3" "$work/$1/messages"; then got=$3; else got=$(cat "$work/$1/messages"); fi ;;
    esac
    if [ "$got" = "$3" ]; then
        echo "ok: $1: $2"
    else
        printf 'FAILED: %s: %s\n  want: %s\n  got:  %s\n' "$1" "$2" "$3" "$got"
        failed=1
    fi
}
nl='
'

# postinst configure: the hash offered under Secure Boot only, where shim
# does not trust the file yet; GRUB's menu made again where GRUB is.
run bios postinst configure -- -- ; expect bios calls "update-grub "; expect bios asked ""
run sb-off postinst configure -- sb-off -- ; expect sb-off calls "update-grub "
run no-grub postinst configure -- sb-off -- no-grub; expect no-grub calls ""
run offered postinst configure -- sb-on -- ; expect offered calls "mokutil --import-hash $hash --root-pw${nl}update-grub "
expect offered asked "$hash"; expect offered says "Enroll MOK"
run refused postinst configure -- sb-on -- mokutil-fails
expect refused calls "mokutil --import-hash $hash --root-pw${nl}update-grub "
expect refused asked ""; expect refused says "    mokutil --import-hash $hash"
run no-mokutil postinst configure -- sb-on -- no-mokutil; expect no-mokutil calls "update-grub "
expect no-mokutil says "GRUB's menu has no UEFI entry"
run enrolled postinst configure -- sb-on listed=$hash -- ; expect enrolled calls "update-grub "
run waiting postinst configure -- sb-on waiting=$hash -- ; expect waiting calls "update-grub "
run half-byte postinst configure -- sb-on odd=$hash -- 
expect half-byte calls "mokutil --import-hash $hash --root-pw${nl}update-grub "
# An upgrade: the old version's hash, which the package had asked for,
# taken back; the new one offered.
run upgrade postinst configure 1.0.0 -- sb-on listed=$old -- asked=$old
expect upgrade calls "mokutil --delete-hash $old --root-pw${nl}mokutil --import-hash $hash --root-pw${nl}update-grub "
expect upgrade asked "$hash"
run reinstall postinst configure 1.1.0 -- sb-on listed=$hash -- asked=$hash
expect reinstall calls "update-grub "; expect reinstall asked "$hash"
# prerm remove: the hash taken back where the MOK list has it.
run remove prerm remove -- sb-on listed=$hash -- asked=$hash
expect remove calls "mokutil --delete-hash $hash --root-pw"; expect remove asked ""
expect remove says "Delete MOK"
run remove-never prerm remove -- sb-on -- ; expect remove-never calls ""
run remove-upgrade prerm upgrade 1.2.0 -- sb-on listed=$hash -- asked=$hash
expect remove-upgrade calls ""; expect remove-upgrade asked "$hash"
# postrm: GRUB's menu made again; a purge forgets the hash asked for.
run removed postrm remove -- -- asked=$hash; expect removed calls "update-grub "
expect removed asked "$hash"
run purged postrm purge -- -- asked=$hash; expect purged calls "update-grub "; expect purged asked ""

# GRUB's menu: both entries where shim is not in the way; under Secure
# Boot, the UEFI one only where shim trusts the file or will.
for menu in "bios:" "sb-off:sb-off" "sb-on:sb-on" "enrolled:sb-on listed=$hash" "waiting:sb-on waiting=$hash"; do
    name=menu-${menu%%:*}
    mkdir -p "$work/$name/firmware"
    firmware "$work/$name/firmware" ${menu#*:}
    sh "$here/grub_menu.sh" "$work/$name" "$source" "$build" "$work/$name/firmware"
    got=$(sed -n 's/^[[:space:]]*\(linux16\|chainloader\) .*/\1/p' "$work/$name/grub.cfg" | tr '\n' ' ')
    case $name in menu-sb-on) want="linux16 " ;; *) want="linux16 chainloader " ;; esac
    cp "$work/$name/grub-mkconfig.log" "$work/$name/messages"
    [ "$got" = "$want" ] && echo "ok: $name: entries" ||
        { printf 'FAILED: %s: entries\n  want: %s\n  got:  %s\n' "$name" "$want" "$got"; failed=1; }
done
expect menu-sb-on says "shim does not trust /boot/colchart.lkrn"
exit $failed
