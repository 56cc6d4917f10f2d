#!/bin/sh
# pe_hash_test.sh BUILD_DIR SBSIGN OSSLSIGNCODE OPENSSL SNAKEOIL: scripts/pe-hash
# gives each UEFI program's Authenticode hash (colchart.lkrn's too, where
# the build has it) as sbsign signs it and as osslsigncode computes it from
# the signed copy; where the tools disagree (bytes outside the headers and
# sections) the hash in the MOK list would be a guess.  The copies are
# signed with SNAKEOIL's .key (its passphrase "snakeoil") and .pem.
set -eu
build=$1 sbsign=$2 osslsigncode=$3 openssl=$4 snakeoil=$5
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$openssl" rsa -in "$snakeoil.key" -passin pass:snakeoil -out "$work/key" 2>/dev/null
files=$(sh "$here/../../scripts/facts" "$build" uefi | cut -f 2)
[ ! -f "$build/colchart.lkrn" ] || files="$files colchart.lkrn"
for file in $files; do
    ours=$(sh "$here/../../scripts/pe-hash" "$build/$file" | tr a-f A-F)
    "$sbsign" --key "$work/key" --cert "$snakeoil.pem" --output "$work/signed" "$build/$file" 2>/dev/null
    digests=$("$osslsigncode" verify -in "$work/signed" 2>&1 |
        sed -n 's/^\(Current\|Calculated\) message digest *: *\([0-9A-F]*\).*/\2/p' | sort -u)
    [ "$digests" = "$ours" ] || {
        printf '%s: pe-hash %s, the signers\n%s\n' "$file" "$ours" "$digests" >&2
        exit 1
    }
    echo "$file: $ours"
done
