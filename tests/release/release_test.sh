#!/usr/bin/env bash
# The release files of a finished build: an install into a scratch prefix
# has the layout the man page and README promise, the man page renders
# without a warning, and the .deb and the binary archive hold that layout.
# Usage: release_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "release_test: $*" >&2; exit 1; }

prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
layout="bin/colchart
share/colchart/COLCHART.COM
share/doc/colchart/README.md
share/man/man1/colchart.1"
installed=$(cd "$prefix" && find . -type f | sed 's|^\./||' | sort)
[ "$installed" = "$layout" ] || fail "install layout is
$installed"
[ -x "$prefix/bin/colchart" ] || fail "bin/colchart is not executable"
"$prefix/bin/colchart" > "$tmp/installed.out"
"$build/colchart" > "$tmp/built.out"
cmp -s "$tmp/installed.out" "$tmp/built.out" || fail "the installed colchart draws another chart"
cmp -s "$prefix/share/colchart/COLCHART.COM" "$build/COLCHART.COM" || fail "COLCHART.COM differs"

page=$prefix/share/man/man1/colchart.1
warnings=$(groff -ww -z -man "$page" 2>&1) || fail "groff failed: $warnings"
[ -z "$warnings" ] || fail "groff warns: $warnings"
rendered=$(MANWIDTH=80 man -l "$page" 2>"$tmp/man.err") || fail "man -l failed"
[ -s "$tmp/man.err" ] && fail "man -l warns: $(cat "$tmp/man.err")"
for section in NAME SYNOPSIS DESCRIPTION "THE DOS PROGRAM" "EXIT STATUS" "SEE ALSO"; do
    grep -q "^$section" <<<"$rendered" || fail "the man page has no $section"
done

(cd "$build" && cpack -G "DEB;TGZ" -B "$tmp/packages" >/dev/null)
deb=$(ls "$tmp"/packages/*.deb)
listing=$(dpkg -c "$deb" | awk '{ print $6 }' | grep -v '/$' | sed 's|^\./usr/||' | sort)
[ "$listing" = "$layout" ] || fail ".deb holds
$listing"
[ "$(dpkg-deb -f "$deb" Package)" = colchart ] || fail "the .deb is not named colchart"
archive=$(ls "$tmp"/packages/*.tar.gz)
listing=$(tar tzf "$archive" | grep -v '/$' | sed 's|^[^/]*/||' | sort)
[ "$listing" = "$layout" ] || fail "the binary archive holds
$listing"
echo "release files: install, man page, .deb and archive agree"
