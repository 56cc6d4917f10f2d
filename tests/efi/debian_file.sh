#!/bin/sh
# debian_file.sh PACKAGE FILE OUT: FILE (a path under /) of Debian's
# PACKAGE, copied to OUT: from the package where it is installed, else
# from Debian's archive (apt-get download, dpkg-deb -x), which installs
# nothing, so that a test takes a loader without the packages that would
# come with it (systemd-boot-efi would bring a whole systemd).
set -eu
package=$1 file=$2 out=$3
if [ "$(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null)" = installed ] &&
    [ -f "/$file" ]; then
    cp "/$file" "$out"
    exit 0
fi
tmp=$(mktemp -d "${TMPDIR:-/tmp}/debian-file.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
(cd "$tmp" && apt-get -q download "$package") > /dev/null
dpkg-deb -x "$tmp"/"$package"_*.deb "$tmp/root"
cp "$tmp/root/$file" "$out"
