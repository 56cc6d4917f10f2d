# colchart's Debian package: what shim trusts.  Under Secure Boot, shim
# (and GRUB through it) starts /boot/colchart.lkrn only once its hash is in
# the MOK list; mokutil asks for it, and the owner confirms at the next
# boot in the MOK manager.  Read by the GRUB menu's script and the
# package's maintainer scripts; reads the firmware's variables, which
# Linux shows under /sys/firmware/efi.
colchart_hash=$(cat /usr/share/colchart/colchart.lkrn.hash)
colchart_state=/var/lib/colchart/mok-hash  # the hash this package asked for

# The firmware enforces Secure Boot: its SecureBoot variable (4 bytes of
# attributes, then the value) is 1.
colchart_secure_boot() {
    set -- /sys/firmware/efi/efivars/SecureBoot-8be4df61-93ca-11d2-aa0d-00e098032b8c
    [ -r "$1" ] && [ "$(od -An -tu1 -j 4 -N 1 "$1" | tr -d ' ')" = 1 ]
}

# colchart_listed NAME [HASH]: shim's variable NAME (MokListRT, shim's copy
# of the MOK list; MokNew, the enrolments that wait for the owner; MokDel,
# the removals that do) holds HASH, by default this package's.  Large
# lists go on in NAME1, NAME2 ...
colchart_listed() {
    for f in /sys/firmware/efi/efivars/"$1"*-605dab50-e046-4300-abb6-3dd810dd8b23 \
        /sys/firmware/efi/mok-variables/"$1"*; do
        [ -r "$f" ] || continue
        # The hash's digits, where they start on a byte.
        od -An -v -tx1 "$f" | tr -d ' \n' | awk -v hash="${2:-$colchart_hash}" '{
            for (at = 1; (i = index(substr($0, at), hash)) > 0; at += i)
                if ((at + i) % 2 == 0) { found = 1; exit }
        } END { exit !found }' && return 0
    done
    return 1
}

# Shim starts colchart.lkrn, or will once the owner confirms: no Secure
# Boot, the hash in the MOK list, or its enrolment waiting.
colchart_trusted() {
    ! colchart_secure_boot || colchart_listed MokListRT || colchart_listed MokNew
}

# Under Secure Boot, asks for the hash's enrolment (mokutil, root's
# password the one the MOK manager asks for) and says what comes next.
colchart_offer_hash() {
    colchart_secure_boot || return 0
    colchart_listed MokListRT && return 0
    colchart_listed MokNew && return 0
    if command -v mokutil >/dev/null 2>&1 && mokutil --import-hash "$colchart_hash" --root-pw; then
        mkdir -p "${colchart_state%/*}"
        echo "$colchart_hash" > "$colchart_state"
        cat >&2 <<END
colchart: Secure Boot is on, so shim starts /boot/colchart.lkrn only once
its hash is in the MOK list.  Its enrolment is asked for: at the next boot
the MOK manager asks you to confirm it ("Enroll MOK", then root's
password).  To undo it: mokutil --delete-hash $colchart_hash
END
    else
        cat >&2 <<END
colchart: Secure Boot is on, and shim does not trust /boot/colchart.lkrn:
GRUB's menu has no UEFI entry for it.  To add one, enroll its hash (with
a password of your own, asked for again at the next boot):
    mokutil --import-hash $colchart_hash
then confirm it in the MOK manager at the next boot, and run update-grub.
END
    fi
}

# colchart_take_hash_back [upgrade]: asks for the removal from the MOK list
# of colchart.lkrn's hash (this version's, and the one this package asked
# for); with "upgrade", of the one asked for alone, where it is not this
# version's.  One that still waits for its enrolment, the owner can refuse
# at the next boot.
colchart_take_hash_back() {
    asked=
    [ ! -r "$colchart_state" ] || asked=$(cat "$colchart_state")
    if [ "${1:-}" = upgrade ]; then
        [ "$asked" != "$colchart_hash" ] || return 0
        set -- $asked
    else
        set -- $colchart_hash $([ "$asked" = "$colchart_hash" ] || echo "$asked")
    fi
    for hash; do
        if colchart_listed MokListRT "$hash" && command -v mokutil >/dev/null 2>&1 &&
            mokutil --delete-hash "$hash" --root-pw; then
            cat >&2 <<END
colchart: the removal of colchart.lkrn's hash from the MOK list is asked
for: confirm it at the next boot in the MOK manager ("Delete MOK", then
root's password).  The hash: $hash
END
        elif colchart_listed MokNew "$hash"; then
            echo "colchart: colchart.lkrn's hash $hash still waits for its enrolment: refuse it at the next boot (\"Enroll MOK\", \"No\")" >&2
        fi
    done
    rm -f "$colchart_state"
}
