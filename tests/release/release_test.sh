#!/usr/bin/env bash
# The release files of a finished build: an install into a scratch prefix
# has the layout the man page and README promise and the man page renders
# without a warning; make uninstall removes a staged install where it was
# put and leaves a live one; then the files scripts/make-dist makes: a
# build that lacks an edition gets no release unless it asks for a part;
# the .deb is lintian clean, linked dynamically and holds that layout the
# Debian way, each archive holds exactly its files, the source tarball
# exactly the tracked files and the same bytes when made from itself,
# SHA256SUMS checks, and a second run under umask 077 gives the same bytes.
# Usage: release_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "release_test: $*" >&2; exit 1; }
listing_is() {  # listing_is WHAT EXPECTED ACTUAL
    [ "$3" = "$2" ] || fail "$1 holds
$3
and not
$2"
}
version=$(cat "$build/VERSION")
# The editions as the build declares them (editions.txt): each one's
# archive, the program a .tar.gz strips, and members.
. "$src/scripts/editions.sh"
editions_read "$build/editions.txt"
# The members of edition $1 that its archive holds from this build, as
# NAME FILE lines.
members_built() {
    for m in ${members[$1]}; do
        [ -f "$build/$(member_file "$m")" ] && echo "$(member_name "$m") $(member_file "$m")"
    done
    return 0
}
# Whether this build makes edition $1: every member that is not optional.
edition_built() {
    for m in ${members[$1]}; do
        member_optional "$m" || [ -f "$build/$(member_file "$m")" ] || return 1
    done
}
# The DOS files are there when the build made COLCHART.COM, the Windows
# ones when it made colchart.exe.
com=
[ -f "$build/COLCHART.COM" ] && com=COLCHART.COM
only_with_com() {  # a listing, its COLCHART.COM lines only when that is built
    if [ -n "$com" ]; then cat; else grep -v COLCHART.COM; fi
}

prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
layout=$(only_with_com <<'END'
bin/colchart
share/colchart/COLCHART.COM
share/doc/colchart/LICENSE
share/doc/colchart/NEWS.md
share/doc/colchart/README.md
share/man/man1/colchart.1.gz
END
)
listing_is "the install" "$layout" "$(cd "$prefix" && find . -type f | sed 's|^\./||' | sort)"
[ -x "$prefix/bin/colchart" ] || fail "bin/colchart is not executable"
"$prefix/bin/colchart" > "$tmp/installed.out"
"$build/colchart" > "$tmp/built.out"
cmp -s "$tmp/installed.out" "$tmp/built.out" || fail "the installed colchart draws another chart"
[ -z "$com" ] || cmp -s "$prefix/share/colchart/COLCHART.COM" "$build/COLCHART.COM" ||
    fail "COLCHART.COM differs"

# make install and make uninstall as a packager has them: an install of
# the prefix, then one staged under DESTDIR; make uninstall removes the
# staged files and leaves the live ones.  The build's own record of a
# user's install is put back afterwards.
for f in installed.txt install_manifest.txt; do
    [ -f "$build/$f" ] && cp -p "$build/$f" "$tmp/saved-$f"
done
restore() {
    for f in installed.txt install_manifest.txt; do
        if [ -f "$tmp/saved-$f" ]; then cp -p "$tmp/saved-$f" "$build/$f"; else rm -f "$build/$f"; fi
    done
}
trap 'restore; rm -rf "$tmp"' EXIT
live="$tmp/live prefix"  # a space too
stage=$tmp/stage
make_in() { make -s -C "$src" BUILD="$build" "$@" 2>&1; }
make_in install PREFIX="$live" >/dev/null || fail "make install failed"
make_in install DESTDIR="$stage" PREFIX="$live" >/dev/null || fail "make install DESTDIR= failed"
listed() { (cd "$1" && find . -type f | sed 's|^\./||' | sort); }
listing_is "the live install" "$layout" "$(listed "$live")"
listing_is "the staged install" "$layout" "$(listed "$stage$live")"
out=$(make_in uninstall DESTDIR="$tmp/elsewhere") && fail "make uninstall took another DESTDIR"
grep -q "went to DESTDIR=$stage" <<<"$out" || fail "make uninstall DESTDIR=elsewhere says: $out"
out=$(make_in uninstall) || fail "make uninstall failed: $out"
[ "$(grep -c "^removed $stage$live/" <<<"$out")" = "$(wc -l <<<"$layout")" ] ||
    fail "make uninstall says: $out"
listing_is "the staged install after make uninstall" "" "$(listed "$stage$live")"
listing_is "the live install after make uninstall" "$layout" "$(listed "$live")"
out=$(make_in uninstall) || fail "a second make uninstall failed: $out"
grep -q removed <<<"$out" && fail "a second make uninstall says: $out"
[ "$(grep -c "^already gone: $stage$live/" <<<"$out")" = "$(wc -l <<<"$layout")" ] ||
    fail "a second make uninstall says: $out"
# A file that is no longer the one installed is kept, and said so.
make_in install PREFIX="$live" >/dev/null || fail "make install failed"
echo "the user's own" > "$live/share/doc/colchart/NEWS.md"
out=$(make_in uninstall) && fail "make uninstall kept a changed file and succeeded"
grep -q "kept $live/share/doc/colchart/NEWS.md" <<<"$out" || fail "make uninstall says: $out"
[ "$(cat "$live/share/doc/colchart/NEWS.md")" = "the user's own" ] ||
    fail "make uninstall removed a file changed since make install"
listing_is "the install after make uninstall" "share/doc/colchart/NEWS.md" "$(listed "$live")"
restore

page=$prefix/share/man/man1/colchart.1.gz
[ "$(gzip -dc "$page")" = "$(cat "$build/colchart.1")" ] || fail "the man page is not colchart.1 gzipped"
warnings=$(gzip -dc "$page" | groff -ww -z -man 2>&1) || fail "groff failed: $warnings"
[ -z "$warnings" ] || fail "groff warns: $warnings"
rendered=$(MANWIDTH=80 man -l "$page" 2>"$tmp/man.err") || fail "man -l failed"
[ -s "$tmp/man.err" ] && fail "man -l warns: $(cat "$tmp/man.err")"
for section in NAME SYNOPSIS DESCRIPTION "THE DOS PROGRAM" "THE UEFI PROGRAM AND THE BOOT DISKS" \
    "THE WINDOWS PROGRAM" "EXIT STATUS" \
    "SEE ALSO"; do
    grep -q "^$section" <<<"$rendered" || fail "the man page has no $section"
done
grep -q "colchart $version" <<<"$rendered" || fail "the man page does not name version $version"

# A build without COLCHART.COM (as clang's) gets no release at all: make-dist
# names what is missing and what builds it, and writes nothing.  Asked
# for a part, it makes that part, and the package says only what it holds.
partial=$tmp/partial
mkdir "$partial"
cp "$build/VERSION" "$build/editions.txt" "$partial/"
for m in ${members[linux]}; do
    member_optional "$m" || cp "$build/$(member_file "$m")" "$partial/"
done
"$src/scripts/make-dist" "$partial" "$tmp/refused" > /dev/null 2> "$tmp/dist.err" &&
    fail "make-dist made a release without COLCHART.COM"
grep -q "needs $partial/COLCHART.COM, which g++ with g++-multilib" "$tmp/dist.err" ||
    fail "make-dist refused, saying: $(cat "$tmp/dist.err")"
[ -z "$(ls -A "$tmp/refused" 2>/dev/null)" ] || fail "make-dist refused, but wrote $(ls "$tmp/refused")"
DIST_ONLY="linux deb" "$src/scripts/make-dist" "$partial" "$tmp/part" > /dev/null 2> "$tmp/dist.err" ||
    fail "make-dist DIST_ONLY=\"linux deb\" failed: $(cat "$tmp/dist.err")"
listing_is "SHA256SUMS of a part" "colchart-$version-linux-$(uname -m).tar.gz
colchart_${version}_$(dpkg --print-architecture).deb" "$(awk '{ print $2 }' "$tmp/part/SHA256SUMS")"
dpkg -c "$tmp/part"/*.deb | grep -q COLCHART.COM && fail "the package of a part holds COLCHART.COM"
dpkg-deb -f "$tmp/part"/*.deb Description | grep -q COLCHART.COM &&
    fail "the package without COLCHART.COM says it comes with it"
tar tzf "$tmp/part"/*.tar.gz | grep -q COLCHART.COM && fail "the Linux archive of a part holds COLCHART.COM"

# The whole release, or the part of it that this build makes where it
# lacks an edition: twice, with an untracked file in the work tree during
# the first run, the second under umask 077; the same bytes both times,
# and the stray file in neither.
# The parts that come and go with an edition: those the build makes.
only= all=yes want_files="colchart-$version.tar.gz"
for e in "${editions[@]}"; do
    if edition_built "$e"; then
        only="$only $e"
        want_files="$want_files
${archive[$e]}"
    else
        all=no
    fi
done
[ $all = yes ] && only= || only="sources$only deb"
in_git=no
[ "$(git -C "$src" rev-parse --show-toplevel 2>/dev/null)" = "$src" ] && in_git=yes
stray=$src/stray-notes-$$.txt
if [ $in_git = yes ]; then
    trap 'restore; rm -rf "$tmp" "$stray"' EXIT
    echo "not for the release" > "$stray"
fi
dist=$tmp/dist
(umask 022 && DIST_ONLY=$only "$src/scripts/make-dist" "$build" "$dist") > "$tmp/files" 2> "$tmp/dist.err" ||
    fail "make-dist failed: $(cat "$tmp/dist.err")"
rm -f "$stray"
(umask 077 && DIST_ONLY=$only "$src/scripts/make-dist" "$build" "$tmp/again") > /dev/null 2> "$tmp/dist.err" ||
    fail "make-dist failed the second time: $(cat "$tmp/dist.err")"
cmp -s "$dist/SHA256SUMS" "$tmp/again/SHA256SUMS" ||
    fail "two runs of make-dist, the second under umask 077, give different files:
$(diff "$dist/SHA256SUMS" "$tmp/again/SHA256SUMS")"

# The source tarball made again from itself, unpacked, outside git.
mkdir "$tmp/unpacked"
tar -C "$tmp/unpacked" -xzf "$dist/colchart-$version.tar.gz"
DIST_ONLY=sources "$tmp/unpacked/colchart-$version/scripts/make-dist" "$build" "$tmp/from-tarball" \
    > /dev/null 2> "$tmp/dist.err" || fail "make-dist from the source tarball failed: $(cat "$tmp/dist.err")"
cmp -s "$dist/colchart-$version.tar.gz" "$tmp/from-tarball/colchart-$version.tar.gz" ||
    fail "the source tarball made from an unpacked source tarball differs from the one made from git"
cd "$dist"
sha256sum --quiet -c SHA256SUMS || fail "SHA256SUMS does not check"
want_files="$want_files
$(ls ./*.deb | sed 's|^\./||')"
listing_is SHA256SUMS "$want_files" "$(awk '{ print $2 }' SHA256SUMS)"

# The .deb.
deb=$(ls ./*.deb)
hints=$(lintian "$deb" 2>&1 | grep -v '^running with root privileges' || true)
[ -z "$hints" ] || fail "lintian says: $hints"
listing_is "the .deb" "$(only_with_com <<'END'
usr/bin/colchart
usr/share/colchart/COLCHART.COM
usr/share/doc/colchart/NEWS.md
usr/share/doc/colchart/README.md
usr/share/doc/colchart/changelog.gz
usr/share/doc/colchart/copyright
usr/share/lintian/overrides/colchart
usr/share/man/man1/colchart.1.gz
END
)" \
    "$(dpkg -c "$deb" | awk '{ print $6 }' | grep -v '/$' | sed 's|^\./||' | sort)"
modes=$(dpkg -c "$deb" | awk '$1 != "drwxr-xr-x" && $1 != "-rw-r--r--" && $1 != "-rwxr-xr-x"')
[ -z "$modes" ] || fail "the .deb holds other modes than 755 and 644: $modes"
[ "$(dpkg-deb -f "$deb" Package)" = colchart ] || fail "the .deb is not named colchart"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the .deb is not version $version"
grep -q 'libc6' <<<"$(dpkg-deb -f "$deb" Depends)" || fail "the .deb does not depend on libc6"
dpkg-deb -x "$deb" "$tmp/deb"
readelf -d "$tmp/deb/usr/bin/colchart" | grep -q NEEDED || fail "the packaged colchart is not dynamic"
"$tmp/deb/usr/bin/colchart" > "$tmp/packaged.out"
cmp -s "$tmp/packaged.out" "$tmp/built.out" || fail "the packaged colchart draws another chart"

# Each edition's archive holds exactly its members from this build, each
# as built (the program of a .tar.gz stripped); a .gz is its one member.
for e in "${editions[@]}"; do
    file=${archive[$e]}
    [ -f "$file" ] || continue
    unpacked=$tmp/unpacked-$e
    mkdir "$unpacked"
    case $file in
    *.tar.gz)
        top=${file%.tar.gz}
        listing_is "$file" "$( (echo "$top/"; members_built "$e" | sed "s|^\([^ ]*\) .*|$top/\1|") |
            LC_ALL=C sort)" "$(tar tzf "$file" | LC_ALL=C sort)"
        tar -C "$unpacked" -xzf "$file"
        unpacked=$unpacked/$top ;;
    *.zip)
        listing_is "$file" "$(members_built "$e" | cut -d' ' -f1)" "$(cmake -E tar tf "$file")"
        (cd "$unpacked" && cmake -E tar xf "$dist/$file") ;;
    *.gz)
        gzip -dc "$file" > "$unpacked/$(members_built "$e" | cut -d' ' -f1)" ;;
    esac
    while read -r name built; do
        [ "$name" = "${program[$e]}" ] && continue  # stripped
        cmp -s "$unpacked/$name" "$build/$built" || fail "$file: $name is not the build's $built"
    done < <(members_built "$e")
done

# The Linux archive: the static program.
linux=colchart-$version-linux-$(uname -m)
if readelf -d "$tmp/unpacked-linux/$linux/colchart" | grep -q NEEDED; then
    [ "$(sed -n 's/^COLCHART_STATIC:BOOL=//p' "$build/CMakeCache.txt")" = OFF ] ||
        fail "the archive's colchart is not static"
fi

# No zip entry carries an extra field (Unix times, owners): nothing of who
# made it, or when, but the commit's time.
for zip in ./*.zip; do
    zipinfo -v "$zip" | grep -q 'length of extra field: *[1-9]' && fail "$zip has extra fields"
done

# The texts for DOS, Windows and UEFI: every line ended by CR LF; for DOS,
# plain ASCII and 8.3 names.
for e in dos windows uefi; do
    [ -d "$tmp/unpacked-$e" ] || continue
    while read -r name _; do
        case $name in *.TXT | *.txt) ;; *) continue ;; esac
        text=$tmp/unpacked-$e/$name
        [ "$(grep -c $'\r$' "$text")" = "$(wc -l < "$text")" ] || fail "$e: $name has lines without CR LF"
        if [ $e = dos ]; then
            LC_ALL=C grep -q '[^ -~'$'\r'']' "$text" && fail "$name is not plain ASCII"
        fi
    done < <(members_built "$e")
done
if [ -d "$tmp/unpacked-dos" ]; then
    members_built dos | cut -d' ' -f1 | grep -v -E '^[A-Z0-9_]{1,8}(\.[A-Z0-9_]{1,3})?$' &&
        fail "the DOS zip has names that are not 8.3"
    grep -q "from the 8088 on" "$tmp/unpacked-dos/COLCHART.TXT" || fail "COLCHART.TXT does not say what it needs"
fi

# The sources: every file git tracks, and nothing of a build.
sources=$(tar tzf "colchart-$version.tar.gz" | grep -v '/$' | sed 's|^[^/]*/||' | sort)
grep -q -E '(^|/)build[^/]*/' <<<"$sources" && fail "the source tarball holds a build"
[ -n "$sources" ] || fail "the source tarball is empty"
if [ $in_git = yes ]; then
    listing_is "the source tarball" "$(git -C "$src" ls-files | sort)" "$sources"
fi
echo "release files: install, man page, .deb, archives and SHA256SUMS agree"
