#!/bin/sh
# sbat_test.sh BUILD_DIR OBJDUMP ADDRESS: every COLCHART.EFI of the build's
# uefi facts has the section .sbat that shim requires of a program it starts,
# holding exactly the SBAT lines of this version: the format's, then
# colchart's, generation 1, with the project's ADDRESS.
set -eu
build=$1 objdump=$2 address=$3
facts=$(dirname "$0")/../../scripts/facts
version=$(sh "$facts" "$build" version)
want="sbat,1,SBAT Version,sbat,1,https://github.com/rhboot/shim/blob/main/SBAT.md
colchart,1,the colchart developers,colchart,$version,mailto:$address"
sh "$facts" "$build" uefi | while IFS="$(printf '\t')" read -r name file; do
    efi=$build/$file
    "$objdump" -h "$efi" | grep -q ' \.sbat ' || { echo "$name: $file has no .sbat section" >&2; exit 1; }
    # The section's bytes, from objdump's hex words (the padding's NULs
    # dropped).
    got=$("$objdump" -s -j .sbat "$efi" | sed -n 's/^ [0-9a-f]* \(.\{35\}\).*/\1/p' | tr -d ' \n' |
        sed 's/\(..\)/\\x\1/g' | xargs -0 printf '%b' | tr -d '\0')
    [ "$got" = "$want" ] || { printf '%s: .sbat holds\n%s\nnot\n%s\n' "$name" "$got" "$want" >&2; exit 1; }
    echo "$name: $file: .sbat as shim reads it"
done
