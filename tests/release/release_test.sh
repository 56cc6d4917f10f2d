#!/usr/bin/env bash
# The release files of a finished build, and the commands that make them:
# - an install into a scratch prefix has the layout the man page and README
#   promise, make install the same as cmake --install, and the man page
#   renders without a warning and carries the release's date;
# - make install and make uninstall: a staged install removed where it was
#   put and a live one left; PREFIX taken as plain characters; the record
#   never written through a link, and kept when an install stops part way;
#   uninstall removing nothing outside the install, nothing through a link,
#   and forgetting what it kept;
# - make-dist, on a scratch clone of these sources: refusing uncommitted
#   changes, a build without COLCHART.COM, a bad SOURCE_DATE_EPOCH (the
#   last release left whole); each .deb (this CPU's and each other's)
#   lintian clean with no overrides, of its architecture, on its libc6,
#   linked dynamically, with the Debian layout; each archive exactly its
#   files; the source tarball exactly the tracked files and the same bytes
#   made from itself, from a path with spaces and on another day;
#   SHA256SUMS checks; a second run under umask 077 the same bytes;
# - configure naming the real cause under clang, and the MinGW-w64 build
#   finding its compiler off PATH.
# Usage: release_test.sh BUILD_DIR  (FAKETIME=path: the other day's run)
. "$(dirname "$0")/common.sh"
listing_is() {  # listing_is WHAT EXPECTED ACTUAL
    [ "$3" = "$2" ] || fail "$1 holds
$3
and not
$2"
}
facts() { sh "$src/scripts/facts" "$@"; }
version=$(facts "$build" version)
# The editions as the build declares them (its edition facts): each one's
# archive, the program a .tar.gz strips, and members.
. "$src/scripts/editions.sh"
editions_read "$build"
# The members of edition $1 that its archive holds from this build, as
# NAME FILE lines.
members_built() {
    for m in ${members[$1]}; do
        [ -f "$build/$(member_file "$m")" ] && echo "$(member_name "$m") $(member_file "$m")"
    done
    return 0
}
# Whether this build makes edition $1: every member.
edition_built() {
    for m in ${members[$1]}; do
        [ -f "$build/$(member_file "$m")" ] || return 1
    done
}
# The install has the DOS program when the build made it.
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
        rm -f "$build/$f"
        if [ -f "$tmp/saved-$f" ]; then cp -p "$tmp/saved-$f" "$build/$f"; fi
    done
}
trap 'restore; rm -rf "$tmp"' EXIT
live="$tmp/live prefix"  # a space too
stage=$tmp/stage
make_in() { make -s -C "$src" BUILD="$build" "$@" 2>&1; }
listed() { (cd "$1" && find . -type f | sed 's|^\./||' | sort); }
make_in install PREFIX="$live" >/dev/null || fail "make install failed"
listing_is "make install" "$(listed "$prefix")" "$(listed "$live")"
make_in install DESTDIR="$stage" PREFIX="$live" >/dev/null || fail "make install DESTDIR= failed"
listing_is "the live install" "$layout" "$(listed "$live")"
listing_is "the staged install" "$layout" "$(listed "$stage$live")"
out=$(make_in uninstall DESTDIR="$tmp/elsewhere") && fail "make uninstall took another DESTDIR"
grep -q "went to DESTDIR=$stage" <<<"$out" || fail "make uninstall DESTDIR=elsewhere says: $out"
out=$(make_in uninstall PREFIX="$tmp/other") && fail "make uninstall took another PREFIX"
grep -q "went to PREFIX=$live" <<<"$out" || fail "make uninstall PREFIX=other says: $out"
out=$(make_in uninstall) || fail "make uninstall failed: $out"
[ "$(grep -c "^removed $stage$live/" <<<"$out")" = "$(wc -l <<<"$layout")" ] ||
    fail "make uninstall says: $out"
listing_is "the staged install after make uninstall" "" "$(listed "$stage$live")"
listing_is "the live install after make uninstall" "$layout" "$(listed "$live")"
out=$(make_in uninstall) && fail "a second make uninstall found something to remove: $out"
grep -q "nothing was installed" <<<"$out" || fail "a second make uninstall says: $out"

# A file no longer the one installed is kept and said so, once; a file
# already gone is said so; neither fails the command nor a later one.
make_in install PREFIX="$live" >/dev/null || fail "make install failed"
echo "the user's own" > "$live/share/doc/colchart/NEWS.md"
rm "$live/share/doc/colchart/LICENSE"
out=$(make_in uninstall) || fail "make uninstall failed over a changed file: $out"
grep -q "kept $live/share/doc/colchart/NEWS.md" <<<"$out" || fail "make uninstall says: $out"
grep -q "already gone: $live/share/doc/colchart/LICENSE" <<<"$out" || fail "make uninstall says: $out"
[ "$(cat "$live/share/doc/colchart/NEWS.md")" = "the user's own" ] ||
    fail "make uninstall removed a file changed since make install"
listing_is "the install after make uninstall" "share/doc/colchart/NEWS.md" "$(listed "$live")"
out=$(make_in uninstall) && fail "make uninstall still remembers the kept file: $out"
grep -q kept <<<"$out" && fail "make uninstall names the kept file again: $out"
rm -rf "$live"

# PREFIX as plain characters: nothing in it is run, and it works.
odd="$tmp/odd \`touch $tmp/ran\` \$(touch $tmp/ran2) \$HOME;\"'x"
make_in install PREFIX="$odd" >/dev/null || fail "make install PREFIX=\"$odd\" failed"
[ ! -e "$tmp/ran" ] && [ ! -e "$tmp/ran2" ] || fail "make install ran what PREFIX holds"
listing_is "the install in $odd" "$layout" "$(listed "$odd")"
out=$(make_in uninstall) || fail "make uninstall of $odd failed: $out"
listing_is "the install in $odd after make uninstall" "" "$(listed "$odd")"
for bad in "relative/prefix" "$tmp/line
break" / // /./ /.. "/usr/.."; do
    out=$(make_in install PREFIX="$bad") && fail "make install took PREFIX=$bad"
    [ ! -e "$build/installed.txt" ] && [ ! -e relative ] || fail "make install PREFIX=$bad wrote"
done

# The record is a file of its own: never written through a link planted in
# the build folder, whatever it points at.
echo "a file of root's" > "$tmp/victim"
ln -s "$tmp/victim" "$build/installed.txt"
make_in install PREFIX="$live" >/dev/null || fail "make install failed"
[ "$(cat "$tmp/victim")" = "a file of root's" ] || fail "make install wrote through a planted link"
[ -f "$build/installed.txt" ] && [ ! -L "$build/installed.txt" ] || fail "the record is not a file"

# Uninstall removes only regular files where make install puts them under
# the recorded root, reached through no link: a record line elsewhere, a
# file or a folder that is now a link, are refused and what they name left.
cp "$live/share/doc/colchart/README.md" "$tmp/copy.md"
echo "the user's notes" > "$live/share/doc/colchart/notes.txt"
for f in "$tmp/victim" "$live/share/doc/colchart/notes.txt"; do
    echo "$(sha256sum < "$f" | cut -d' ' -f1)  $f" >> "$build/installed.txt"
done
rm "$live/share/doc/colchart/README.md"
ln -s "$tmp/copy.md" "$live/share/doc/colchart/README.md"
mkdir "$tmp/elsewhere-man"
cp "$live/share/man/man1/colchart.1.gz" "$tmp/elsewhere-man/"
rm -r "$live/share/man/man1"
ln -s "$tmp/elsewhere-man" "$live/share/man/man1"
out=$(make_in uninstall) && fail "make uninstall took a record line outside the install: $out"
[ -f "$tmp/victim" ] || fail "make uninstall removed a file outside the install"
[ -f "$live/share/doc/colchart/notes.txt" ] || fail "make uninstall removed a file it did not install"
[ -f "$tmp/copy.md" ] || fail "make uninstall removed a file through a link"
[ -f "$tmp/elsewhere-man/colchart.1.gz" ] || fail "make uninstall removed a file through a linked folder"
for f in "$tmp/victim" "$live/share/doc/colchart/notes.txt" "$live/share/doc/colchart/README.md" \
    "$live/share/man/man1/colchart.1.gz"; do
    grep -qF "refused $f" <<<"$out" || fail "make uninstall does not refuse $f: $out"
done
grep -q "^removed $live/bin/colchart" <<<"$out" || fail "make uninstall says: $out"
rm -rf "$live"

# An install that stops part way (a file where a folder goes) fails with
# its cause, and its record lists what it put in place, for uninstall.
mkdir -p "$live/share"
echo "not a folder" > "$live/share/doc"
out=$(make_in install PREFIX="$live") && fail "make install succeeded over a file in the way"
grep -q "make install: .*share/doc" <<<"$out" || fail "make install failed, saying: $out"
written=$(listed "$live" | grep -v '^share/doc$')
[ -n "$written" ] || fail "make install stopped before writing anything"
out=$(make_in uninstall) || fail "make uninstall after a partial install failed: $out"
listing_is "the partial install after make uninstall" "share/doc" "$(listed "$live")"
rm -rf "$live"

# However an install ends, what it wrote is in the record and make uninstall
# removes it, ending 0; no temporary file is left behind.  Each case runs
# the installer on a scratch build folder (its own record) with TMPDIR a
# folder of its own, which must be empty after.
scratch=$tmp/scratch-build
mkdir -p "$scratch" "$tmp/tmpdir"
cp "$build/facts.tsv" "$scratch/"
installed_in() {  # installed_in VERB PREFIX [runner...]: the installer on $scratch
    local verb=$1 to=$2
    shift 2
    env TMPDIR="$tmp/tmpdir" COLCHART_PREFIX="$to" "$@" sh "$src/scripts/installed" "$verb" "$scratch"
}
all_removed() {  # all_removed CASE PREFIX: uninstall ends 0 and leaves no file or temporary
    local out
    out=$(installed_in remove "$2" 2>&1) || fail "$1: make uninstall failed: $out"
    listing_is "$1: the install after make uninstall" "" "$(listed "$2" 2>/dev/null)"
    listing_is "$1: the temporary files left" "" "$(ls -A "$tmp/tmpdir"; ls -A "$scratch" | grep -vx facts.tsv)"
}
# A full disk inside each file in turn, and at its very start: a small
# tmpfs under the prefix, in a mount namespace of this test's own.
if unshare -m true 2>/dev/null; then
    export -f installed_in listed listing_is fail all_removed
    export tmp scratch src
    full=$tmp/full
    mkdir -p "$full"
    # The sizes as installed (the program stripped).
    installed_in install "$tmp/sizes" > /dev/null || fail "make install failed"
    sizes_installed=$(facts "$build" install | cut -f1 | (cd "$tmp/sizes" && xargs stat -c %s))
    all_removed "the install that measured the sizes" "$tmp/sizes"
    used=0 filled=0
    for size in $sizes_installed; do
        sizes=()
        [ $used = 0 ] || sizes+=($used)
        [ "$size" -le 8192 ] || sizes+=($((used + 4)))
        for k in "${sizes[@]}"; do
            out=$(unshare -m bash -c 'mount -t tmpfs -o size="$1"k colchart-test "$2" || exit 8
                installed_in install "$2/p" || echo "install failed"
                all_removed "a disk full at $1k" "$2/p"' bash "$k" "$full" 2>&1) ||
                fail "a disk full at ${k}k: $out"
            ! grep -q "install failed" <<<"$out" || grep -q "No space left on device" <<<"$out" ||
                fail "a disk full at ${k}k: make install says: $out"
            grep -q "No space left on device" <<<"$out" && filled=$((filled + 1))
        done
        used=$((used + (size + 4095) / 4096 * 4))
    done
    [ $filled -gt 1 ] || fail "make install never found its disk full: $out"
fi
# Stopped by SIGINT (the strip of the program, put last, sends it), and by
# SIGPIPE, where a pipe closes behind the first line.
{ grep -v -P '^install\t[^\t]*\t755\t' "$build/facts.tsv"; grep -P '^install\t[^\t]*\t755\t' "$build/facts.tsv" |
    awk -F'\t' -v OFS='\t' -v strip="$tmp/interrupt" '{ $4 = strip; print }'; } > "$scratch/facts.tsv"
printf '#!/bin/sh\nkill -INT "$COLCHART_TEST_PID"\n' > "$tmp/interrupt"
chmod +x "$tmp/interrupt"
status=0
installed_in install "$live" env --default-signal=INT sh -c 'export COLCHART_TEST_PID=$$; exec "$@"' sh \
    > /dev/null 2> "$tmp/int.err" || status=$?
[ $status = 130 ] || fail "make install under SIGINT ended $status: $(cat "$tmp/int.err")"
[ "$(listed "$live" | wc -l)" = "$(( $(facts "$scratch" install | wc -l) - 1 ))" ] ||
    fail "make install under SIGINT stopped elsewhere than at the program: $(listed "$live")"
all_removed "SIGINT" "$live"
cp "$build/facts.tsv" "$scratch/"
installed_in install "$live" 2> /dev/null | head -1 > /dev/null || true
all_removed "SIGPIPE" "$live"
# Refused by the file system (EACCES, as another user): a README.md of
# root's stands in a folder of root's; it is never written, and make
# uninstall, as root, keeps it and removes what the install did write.
as_nobody=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
chmod 711 "$tmp"
if [ "$(id -u)" = 0 ] && "${as_nobody[@]}" test -r "$src/scripts/installed" 2>/dev/null; then
    rm -rf "$live"
    mkdir -p "$live/bin" "$live/share/doc/colchart"
    echo "root's own" > "$live/share/doc/colchart/README.md"
    chown nobody "$scratch" "$tmp/tmpdir" "$live" "$live/bin" "$live/share"
    out=$(installed_in install "$live" "${as_nobody[@]}" 2>&1) &&
        fail "make install as nobody over root's share/doc/colchart succeeded"
    grep -q "Permission denied" <<<"$out" || fail "make install as nobody says: $out"
    out=$(installed_in remove "$live" 2>&1) || fail "make uninstall after EACCES failed: $out"
    [ "$(cat "$live/share/doc/colchart/README.md" 2>/dev/null)" = "root's own" ] ||
        fail "make uninstall after EACCES removed a file the install never wrote: $out"
    listing_is "the install refused by EACCES after make uninstall" share/doc/colchart/README.md "$(listed "$live")"
    rm -rf "$live"
    chown root "$scratch" "$tmp/tmpdir"
fi
chmod 700 "$tmp"

# The record and its lines as make uninstall is told them: a record that
# is a link, a line with "..", each refused as what it is.
make_in install PREFIX="$live" >/dev/null || fail "make install failed"
mv "$build/installed.txt" "$tmp/record"
ln -s "$tmp/record" "$build/installed.txt"
out=$(make_in uninstall) && fail "make uninstall took a record that is a link"
grep -q "refused $build/installed.txt: it is a link" <<<"$out" || fail "make uninstall of a linked record says: $out"
rm "$build/installed.txt"
mv "$tmp/record" "$build/installed.txt"
echo "0000  $live/share/doc/colchart/../colchart/NEWS.md" >> "$build/installed.txt"
out=$(make_in uninstall) && fail "make uninstall took a line with .."
grep -q "refused $live/share/doc/colchart/../colchart/NEWS.md: make install puts no file there" <<<"$out" ||
    fail "make uninstall of a line with .. says: $out"
rm -rf "$live"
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
names=$(lexgrog "$build/colchart.1" 2>&1) || fail "lexgrog cannot read the man page's NAME: $names"

# The README's commands are make's own (make help lists each), and it
# copies none of the figures make bench prints, which drift.
help=$(make -s -C "$src" BUILD="$build" help)
for target in $(grep -o '`make [a-z-]*' "$src/README.md" | sed 's/`make //' | sort -u); do
    grep -q "^  make $target " <<<"$help" || fail "the README names make $target, which make help does not list"
done
figures=$(grep -n -E -i '[0-9][0-9,.]* *(bytes|KiB|KB|instructions|console calls|us|ms)\b|[0-9.]+ *(x|times) +`?/bin/true' \
    "$src/README.md" || true)
[ -z "$figures" ] || fail "the README copies figures of make bench: $figures"

# The release's date, from NEWS.md, on the man page.
news_date=$(sed -n 's/^## [0-9.]* (\([0-9-]*\))$/\1/p' "$src/NEWS.md" | head -1)
[ "$(gzip -dc "$page" | sed -n 's/^\.TH COLCHART 1 \([^ ]*\) .*/\1/p')" = "$news_date" ] ||
    fail "the man page is not dated $news_date: $(gzip -dc "$page" | head -1)"

# make-dist runs on a scratch clone of these sources as they stand in the
# work tree, committed there with HEAD's time, so that it sees a clean
# checkout of the same commit date (outside git, the sources themselves).
in_git=no
[ "$(git -C "$src" rev-parse --show-toplevel 2>/dev/null)" = "$src" ] && in_git=yes
# clone_to DIR: the work tree's tracked files, committed in a clone at DIR
# (HEAD's files that the work tree has moved or removed, gone).
clone_to() {
    git clone -q --no-checkout "$src" "$1"
    git -C "$1" checkout -q HEAD
    git -C "$1" ls-files -z | (cd "$1" && xargs -0 rm -f --)
    git -C "$src" ls-files -z | while IFS= read -r -d '' f; do
        [ -e "$src/$f" ] && mkdir -p "$(dirname "$1/$f")" && cp -P --preserve=mode "$src/$f" "$1/$f"
    done
    git -C "$1" add -A
    if ! git -C "$1" diff --cached --quiet; then
        local when
        when=$(git -C "$src" log -1 --format=%ct)
        GIT_AUTHOR_DATE=@$when GIT_COMMITTER_DATE=@$when git -C "$1" -c user.name=test \
            -c user.email=test@test commit -q -m "the work tree"
    fi
}
if [ $in_git = yes ]; then
    tree=$tmp/tree
    clone_to "$tree"
else
    tree=$src
fi
dist_in() {  # dist_in TREE OUT [VAR=value...]: make-dist of TREE's scripts
    local t=$1 o=$2
    shift 2
    env "$@" "$t/scripts/make-dist" "$build" "$o"
}

# Only committed sources: a change in the work tree is named and refused.
if [ $in_git = yes ]; then
    echo "# changed" >> "$tree/NEWS.md"
    dist_in "$tree" "$tmp/refused" > /dev/null 2> "$tmp/dist.err" &&
        fail "make-dist made a release of uncommitted changes"
    grep -q "M NEWS.md" "$tmp/dist.err" || fail "make-dist refused, saying: $(cat "$tmp/dist.err")"
    [ -z "$(ls -A "$tmp/refused" 2>/dev/null)" ] || fail "make-dist refused, but wrote $(ls "$tmp/refused")"
    git -C "$tree" checkout -q NEWS.md
fi

# A build without COLCHART.COM (as clang's) gets no release file that
# should hold it: make-dist names what is missing and what builds it, and
# writes nothing, for the whole release and for DIST_ONLY="linux deb".
partial=$tmp/partial
mkdir "$partial"
cp "$build/facts.tsv" "$partial/"
for m in ${members[linux]}; do
    [ "$m" = COLCHART.COM ] || cp "$build/$(member_file "$m")" "$partial/"
done
for only in "" linux deb; do
    DIST_ONLY=$only "$tree/scripts/make-dist" "$partial" "$tmp/refused" > /dev/null 2> "$tmp/dist.err" &&
        fail "make-dist DIST_ONLY=\"$only\" made a release without COLCHART.COM"
    grep -q "needs $partial/COLCHART.COM, which g++-multilib builds" "$tmp/dist.err" ||
        fail "make-dist refused, saying: $(cat "$tmp/dist.err")"
    [ -z "$(ls -A "$tmp/refused" 2>/dev/null)" ] || fail "make-dist refused, but wrote $(ls "$tmp/refused")"
done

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
# The packages: the build's CPU's, and each other CPU's whose program the
# build made.
debs=" deb"
declare -A cpu_of_arch
while IFS=$'\t' read -r name _ debian _; do
    cpu_of_arch[$debian]=$name
    edition_built "linux-$name" && debs="$debs deb-$name"
done < <(facts "$build" cpu)
[ -f "$build/COLCHART.COM" ] || debs=
[ $all = yes ] && only= || only="sources$only$debs"
stray=$tree/stray-notes.txt
[ $in_git = yes ] && echo "not for the release" > "$stray"
dist=$tmp/dist
(umask 022 && dist_in "$tree" "$dist" DIST_ONLY="$only") > "$tmp/files" 2> "$tmp/dist.err" ||
    fail "make-dist failed: $(cat "$tmp/dist.err")"
rm -f "$stray"
(umask 077 && dist_in "$tree" "$tmp/again" DIST_ONLY="$only") > /dev/null 2> "$tmp/dist.err" ||
    fail "make-dist failed the second time: $(cat "$tmp/dist.err")"
cmp -s "$dist/SHA256SUMS" "$tmp/again/SHA256SUMS" ||
    fail "two runs of make-dist, the second under umask 077, give different files:
$(diff "$dist/SHA256SUMS" "$tmp/again/SHA256SUMS")"

# A make-dist that fails leaves the last release as it was: a
# SOURCE_DATE_EPOCH that is not a count of seconds from 1980 to 2107 (the
# years zip and FAT hold) is refused, as configure refuses it.
for bad in garbage 0 315532799 4354819199 253402300800 99999999999999999999; do
    dist_in "$tree" "$tmp/again" DIST_ONLY="$only" SOURCE_DATE_EPOCH=$bad > /dev/null 2> "$tmp/dist.err" &&
        fail "make-dist took SOURCE_DATE_EPOCH=$bad"
    grep -q "SOURCE_DATE_EPOCH=\"$bad\" is not a count of seconds from 1980 to 2107" "$tmp/dist.err" ||
        fail "make-dist refused $bad, saying: $(cat "$tmp/dist.err")"
    (cd "$tmp/again" && sha256sum --quiet -c SHA256SUMS) || fail "a failed make-dist damaged the last release"
    [ -z "$(find "$tmp/again" -name '.make-dist*')" ] || fail "a failed make-dist left its staging"
    out=$(SOURCE_DATE_EPOCH=$bad cmake -S "$src" -B "$tmp/bad-date" -DCOLCHART_TESTS=OFF -DCOLCHART_MINGW=OFF 2>&1) &&
        fail "configure took SOURCE_DATE_EPOCH=$bad"
    grep -q "SOURCE_DATE_EPOCH=\"$bad\" is not" <<<"$out" || fail "configure refused $bad, saying: $out"
done
# One date in tar, zip and FAT, at both ends of that range; boot disks of
# another date than the release's are refused.
if edition_built dos && edition_built bios-img && [ -n "$(facts "$build" img)" ]; then
    IFS=$'\t' read -r -a inputs < <(facts "$build" img)
    for when in 315532800 4354819198; do
        want=$(date -u -d @$((when / 2 * 2)) +%Y%m%d%H%M)
        dist_in "$tree" "$tmp/dated" DIST_ONLY="sources dos" SOURCE_DATE_EPOCH=$when > /dev/null 2> "$tmp/dist.err" ||
            fail "make-dist at $when failed: $(cat "$tmp/dist.err")"
        SOURCE_DATE_EPOCH=$when sh "$src/scripts/floppy-image" "$tmp/dated.img" "${inputs[0]}" "${inputs[1]}" \
            "${inputs[3]}" "${inputs[4]}" "${inputs[2]}" "$tree" || fail "floppy-image at $when failed"
        tar_dates=$(tar tvzf "$tmp/dated/colchart-$version.tar.gz" | awk '{ print $4 $5 }' | tr -d :- | sort -u)
        zip_dates=$(unzip -Z -T "$tmp/dated/colchart-$version-dos.zip" | awk '/^-/ { print $7 }' | tr -d . |
            cut -c1-12 | sort -u)
        fat_dates=$(mdir -i "$tmp/dated.img" :: | awk '$2 ~ /^(COM|TXT)$/ { split($5, t, ":");
            printf "%s%02d%s\n", $4, t[1], t[2] }' | tr -d - | sort -u)
        for dates in "tar:$tar_dates" "zip:$zip_dates" "FAT:$fat_dates"; do
            [ "${dates#*:}" = "$want" ] || fail "SOURCE_DATE_EPOCH=$when: the ${dates%%:*} entries are dated ${dates#*:}, not $want"
        done
        dist_in "$tree" "$tmp/dated" DIST_ONLY=bios-img SOURCE_DATE_EPOCH=$when > /dev/null 2> "$tmp/dist.err" &&
            fail "make-dist at $when took the build's floppy, made at another time"
        grep -q "colchart-bios.img is dated .*, not $when" "$tmp/dist.err" ||
            fail "make-dist at $when with the build's floppy says: $(cat "$tmp/dist.err")"
    done
fi

# The source tarball made again from itself, unpacked, outside git.
mkdir "$tmp/unpacked"
tar -C "$tmp/unpacked" -xzf "$dist/colchart-$version.tar.gz"
DIST_ONLY=sources "$tmp/unpacked/colchart-$version/scripts/make-dist" "$build" "$tmp/from-tarball" \
    > /dev/null 2> "$tmp/dist.err" || fail "make-dist from the source tarball failed: $(cat "$tmp/dist.err")"
grep -q "not a git checkout: it cannot tell" "$tmp/dist.err" ||
    fail "make-dist outside git says: $(cat "$tmp/dist.err")"
cmp -s "$dist/colchart-$version.tar.gz" "$tmp/from-tarball/colchart-$version.tar.gz" ||
    fail "the source tarball made from an unpacked source tarball differs from the one made from git"

# The same commit gives the same bytes from a path with spaces, and on
# another day (the release's date is NEWS.md's, not the clock's).
again_parts="sources"
[ -f "$build/COLCHART.COM" ] && again_parts="sources deb"
if [ $in_git = yes ]; then
    spaced="$tmp/a path with spaces/colchart"
    mkdir -p "${spaced%/*}"
    git clone -q "$tree" "$spaced"
    dist_in "$spaced" "$tmp/spaced" DIST_ONLY="$again_parts" > /dev/null 2> "$tmp/dist.err" ||
        fail "make-dist in a path with spaces failed: $(cat "$tmp/dist.err")"
    for f in $(awk '{ print $2 }' "$tmp/spaced/SHA256SUMS"); do
        cmp -s "$tmp/spaced/$f" "$dist/$f" || fail "$f from a path with spaces differs"
    done
fi
# Root's make dist in a checkout of another user's (a container build):
# the owner's bytes, and nothing written in the checkout.
if [ $in_git = yes ] && [ "$(id -u)" = 0 ]; then
    theirs=$tmp/theirs
    git clone -q "$tree" "$theirs"
    chown -R nobody "$theirs"
    dist_in "$theirs" "$tmp/theirs-dist" DIST_ONLY=sources > /dev/null 2> "$tmp/dist.err" ||
        fail "make-dist in another user's checkout failed: $(cat "$tmp/dist.err")"
    [ ! -s "$tmp/dist.err" ] || fail "make-dist in another user's checkout says: $(cat "$tmp/dist.err")"
    cmp -s "$tmp/theirs-dist/colchart-$version.tar.gz" "$dist/colchart-$version.tar.gz" ||
        fail "the source tarball made by root in another user's checkout differs"
    [ -z "$(find "$theirs" -user root)" ] || fail "make-dist wrote in another user's checkout: $(find "$theirs" -user root)"
fi
if [ -n "${FAKETIME:-}" ]; then
    "$FAKETIME" -f '+400d' env DIST_ONLY="$again_parts" "$tree/scripts/make-dist" "$build" "$tmp/later" \
        > /dev/null 2> "$tmp/dist.err" || fail "make-dist 400 days on failed: $(cat "$tmp/dist.err")"
    for f in $(awk '{ print $2 }' "$tmp/later/SHA256SUMS"); do
        cmp -s "$tmp/later/$f" "$dist/$f" || fail "$f made 400 days on differs"
    done
    # colchart.img from the build's inputs, today and 400 days on (the
    # build's own may be of an older commit, whose time its entries carry).
    if [ -f "$build/colchart.img" ]; then
        IFS=$'\t' read -r -a inputs < <(facts "$build" img)
        sh "$src/scripts/disk-image" "$tmp/now.img" "${inputs[@]}" || fail "disk-image failed"
        "$FAKETIME" -f '+400d' sh "$src/scripts/disk-image" "$tmp/later.img" "${inputs[@]}" ||
            fail "disk-image 400 days on failed"
        cmp -s "$tmp/later.img" "$tmp/now.img" || fail "colchart.img made 400 days on differs"
    fi
fi
cd "$dist"
sha256sum --quiet -c SHA256SUMS || fail "SHA256SUMS does not check"
if [ -n "$com" ]; then
    want_files="$want_files
colchart_${version}_$(dpkg --print-architecture).deb"
    for part in $debs; do
        [ "$part" = deb ] && continue
        for a in "${!cpu_of_arch[@]}"; do
            [ "${cpu_of_arch[$a]}" = "${part#deb-}" ] && want_files="$want_files
colchart_${version}_$a.deb"
        done
    done
fi
listing_is SHA256SUMS "$want_files" "$(awk '{ print $2 }' SHA256SUMS)"

# Each .deb, where the build has the COLCHART.COM it holds: lintian clean,
# of its architecture, depending on that architecture's own libc6 (not a
# -cross package, not arch-qualified), its program dynamic and drawing the
# build's chart (another CPU's under QEMU, on its -cross C library).
if [ -n "$com" ]; then
    native_arch=$(dpkg --print-architecture)
    for deb in ./*.deb; do
        deb=${deb#./}
        deb_arch=${deb%.deb}
        deb_arch=${deb_arch##*_}
        hints=$(lintian "$deb" 2>&1 | grep -v '^running with root privileges' || true)
        [ -z "$hints" ] || fail "lintian says of $deb: $hints"
        # A PC's package (amd64, i386) puts colchart.lkrn in GRUB's menu.
        pc=
        case $deb_arch in amd64 | i386) pc=yes ;; esac
        listing_is "$deb" "$( (cat <<'END'
usr/bin/colchart
usr/share/colchart/COLCHART.COM
usr/share/doc/colchart/NEWS.md
usr/share/doc/colchart/README.md
usr/share/doc/colchart/changelog.gz
usr/share/doc/colchart/copyright
usr/share/man/man1/colchart.1.gz
END
            [ -z "$pc" ] || printf '%s\n' boot/colchart.lkrn etc/grub.d/35_colchart \
                usr/share/colchart/colchart.lkrn.hash usr/share/colchart/mok.sh) | sort)" \
            "$(dpkg -c "$deb" | awk '{ print $6 }' | grep -v '/$' | sed 's|^\./||' | sort)"
        modes=$(dpkg -c "$deb" | awk '$1 != "drwxr-xr-x" && $1 != "-rw-r--r--" && $1 != "-rwxr-xr-x"')
        [ -z "$modes" ] || fail "$deb holds other modes than 755 and 644: $modes"
        [ "$(dpkg-deb -f "$deb" Package)" = colchart ] || fail "$deb is not named colchart"
        [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "$deb is not version $version"
        [ "$(dpkg-deb -f "$deb" Architecture)" = "$deb_arch" ] ||
            fail "$deb is of architecture $(dpkg-deb -f "$deb" Architecture)"
        depends=$(dpkg-deb -f "$deb" Depends)
        [[ $depends =~ ^libc6\ \(\>=\ [0-9.]+\)$ ]] || fail "$deb depends on: $depends"
        rm -rf "$tmp/deb"
        dpkg-deb -x "$deb" "$tmp/deb"
        readelf -d "$tmp/deb/usr/bin/colchart" | grep -q NEEDED || fail "the colchart of $deb is not dynamic"
        cmp -s "$tmp/deb/usr/share/colchart/COLCHART.COM" "$build/COLCHART.COM" ||
            fail "the COLCHART.COM of $deb is not the build's"
        if [ -n "$pc" ]; then
            cmp -s "$tmp/deb/boot/colchart.lkrn" "$build/colchart.lkrn" ||
                fail "the colchart.lkrn of $deb is not the build's"
            [ "$(cat "$tmp/deb/usr/share/colchart/colchart.lkrn.hash")" = "$(sh "$src/scripts/pe-hash" "$build/colchart.lkrn")" ] ||
                fail "$deb offers the MOK list another hash than its colchart.lkrn's"
            [ "$(dpkg-deb --ctrl-tarfile "$deb" | tar -tf - | sed 's|^\./||' | grep -v '^$' | sort | tr '\n' ' ')" = \
                "conffiles control md5sums postinst postrm prerm " ] ||
                fail "$deb's control files are not its GRUB menu's"
        fi
        gzip -dc "$tmp/deb/usr/share/doc/colchart/changelog.gz" | grep -q -- "^ -- .*  $(date -u -R -d "$news_date")$" ||
            fail "the Debian changelog of $deb is not dated $news_date"
        if [ "$deb_arch" = "$native_arch" ]; then
            "$tmp/deb/usr/bin/colchart" > "$tmp/packaged.out"
        else
            cpu=${cpu_of_arch[$deb_arch]:-}
            [ -n "$cpu" ] || fail "$deb is of no CPU of the build"
            emulator=$(awk -F '\t' -v m="cpu-$cpu" '$1 == m { print $2 }' "$build/machines.tsv")
            triple=$(facts "$build" cpu | awk -F '\t' -v c="$cpu" '$1 == c { print $4 }')
            [ -x "$emulator" ] || fail "$deb: no machine cpu-$cpu to run it"
            "$emulator" -L "/usr/$triple" "$tmp/deb/usr/bin/colchart" > "$tmp/packaged.out" ||
                fail "the colchart of $deb failed under $emulator"
        fi
        cmp -s "$tmp/packaged.out" "$tmp/built.out" || fail "the colchart of $deb draws another chart"
    done
fi

# Each edition's archive holds exactly its members from this build, each
# as built (the program of a .tar.gz stripped); a .gz is its one member
# gzipped, an .iso or .lkrn that member.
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
    *.iso | *.lkrn)
        cp "$file" "$unpacked/$(members_built "$e" | cut -d' ' -f1)" ;;
    esac
    while read -r name built; do
        [ "$name" = "${program[$e]}" ] && continue  # stripped
        cmp -s "$unpacked/$name" "$build/$built" || fail "$file: $name is not the build's $built"
    done < <(members_built "$e")
done

# The Linux archive: the static program.
linux=colchart-$version-linux-$(uname -m)
if [ -d "$tmp/unpacked-linux" ] && readelf -d "$tmp/unpacked-linux/$linux/colchart" | grep -q NEEDED; then
    [ "$(sed -n 's/^COLCHART_STATIC:BOOL=//p' "$build/CMakeCache.txt")" = OFF ] ||
        fail "the archive's colchart is not static"
fi

# No zip entry carries an extra field (Unix times, owners): nothing of who
# made it, or when, but the commit's time.
for zip in ./*.zip; do
    [ -e "$zip" ] || continue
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
# colchart.img's EFI system partition as firmware and systems expect it:
# its boot sector's hidden sectors the partition's start, fsck.vfat clean,
# each architecture's COLCHART.EFI at its removable-media path, or where
# the build took Debian's shim for it, shim there, its MOK manager beside
# it, the program as shim's next stage, and the note naming them.
image=$build/colchart.img
if [ -f "$image" ] && command -v fsck.vfat >/dev/null; then
    start=$(od -An -t u4 -j 454 -N 4 "$image" | tr -d ' ')
    dd if="$image" of="$tmp/esp.img" bs=512 skip="$start" status=none
    hidden=$(od -An -t u4 -j 28 -N 4 "$tmp/esp.img" | tr -d ' ')
    [ "$hidden" = "$start" ] || fail "the ESP's boot sector counts $hidden hidden sectors, not $start"
    out=$(fsck.vfat -n "$tmp/esp.img" 2>&1) || fail "fsck.vfat -n: $out"
    esp_is() { # PATH FILE
        mcopy -n -i "$tmp/esp.img" "::/$1" "$tmp/esp.file" || fail "colchart.img has no $1"
        cmp -s "$tmp/esp.file" "$2" || fail "colchart.img's $1 is not $2"
    }
    facts "$build" uefi | while IFS=$'\t' read -r name file; do
        shim=$build/shim-${name,,}
        if [ -d "$shim" ]; then
            esp_is "EFI/BOOT/BOOT$name.EFI" "$shim/shim${name,,}.efi"
            esp_is "EFI/BOOT/MM$name.EFI" "$shim/mm${name,,}.efi"
            esp_is "EFI/BOOT/GRUB$name.EFI" "$build/$file"
            mcopy -n -i "$tmp/esp.img" ::/SHIM.TXT "$tmp/esp.file" || fail "colchart.img has no SHIM.TXT"
            [[ $(<"$tmp/esp.file") = *"$(<"$shim/NOTES.TXT")"* ]] ||
                fail "colchart.img's SHIM.TXT lacks $shim/NOTES.TXT"
        else
            esp_is "EFI/BOOT/BOOT$name.EFI" "$build/$file"
        fi
    done
    esp_is LICENSE.TXT "$build/LICENSE.TXT"
fi

# make sign refuses, with status 2 and its cause, a missing key, an
# unreadable one and one sbsign cannot use, and then writes nothing; where
# it signs, each copy goes beside its program, never over it.
uefi_built() {
    for f in $(facts "$build" uefi | cut -f2); do
        [ -f "$build/$f" ] || return 1
    done
}
if uefi_built && command -v sbsign >/dev/null && command -v openssl >/dev/null; then
    signing=$tmp/signing
    mkdir -p "$signing"
    cp "$build/facts.tsv" "$signing/"
    programs=$(facts "$build" uefi | cut -f2)
    for f in $programs; do
        mkdir -p "$(dirname "$signing/$f")"
        cp "$build/$f" "$signing/$f"
    done
    openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=test -days 1 -keyout "$tmp/db.key" \
        -out "$tmp/db.crt" 2>/dev/null
    for bad in "" "KEY=$tmp/nothing CERT=$tmp/db.crt" "KEY=$tmp/db.crt CERT=$tmp/db.crt"; do
        # shellcheck disable=SC2086
        out=$(make_in sign BUILD="$signing" $bad) && fail "make sign $bad succeeded"
        [ -n "$(find "$signing" -name '*.signed*')" ] && fail "make sign $bad wrote $(find "$signing" -name '*.signed*')"
        grep -q "make sign: " <<<"$out" || fail "make sign $bad says: $out"
        grep -q "Error 2" <<<"$out" || fail "make sign $bad did not end with status 2: $out"
    done
    make_in sign BUILD="$signing" KEY="$tmp/db.key" CERT="$tmp/db.crt" >/dev/null || fail "make sign failed"
    for f in $programs; do
        cmp -s "$signing/$f" "$build/$f" || fail "make sign changed $f"
        sbverify --cert "$tmp/db.crt" "$signing/$f.signed" >/dev/null 2>&1 || fail "$f.signed does not verify"
        [ "$(stat -c %a "$signing/$f.signed")" = "$(stat -c %a "$signing/$f")" ] ||
            fail "$f.signed is mode $(stat -c %a "$signing/$f.signed"), not its program's"
    done
fi

# Configure names the real cause of what it skips: under clang, the
# compiler, not packages that are installed.
if command -v clang++ >/dev/null && [ -f "$build/COLCHART.COM" ]; then
    summary=$(CXX=clang++ cmake -S "$src" -B "$tmp/clang" -DCOLCHART_TESTS=OFF -DCOLCHART_MINGW=OFF 2>&1) ||
        fail "configure with clang failed: $summary"
    for e in dos bios-img img; do
        line=$(grep "^ \* $e, " <<<"$summary")
        [[ $line = *": needs g++ (CXX=g++: Clang cannot build 16-bit code)"* && $line != *multilib* &&
            $line != *mtools* ]] || fail "configure with clang says of $e: $line"
    done
fi

# Where no shim is installed and apt knows of none, configure leaves
# colchart.img out and names the packages that have shim.
if [ -f "$build/colchart.img" ] && [ ! -e /usr/lib/shim/shimx64.efi.signed ]; then
    mkdir "$tmp/no-apt"
    printf '#!/bin/sh\nexit 100\n' > "$tmp/no-apt/apt-cache"
    chmod +x "$tmp/no-apt/apt-cache"
    summary=$(PATH=$tmp/no-apt:$PATH cmake -S "$src" -B "$tmp/no-shim" -DCOLCHART_TESTS=OFF 2>&1) ||
        fail "configure without apt's shim failed: $summary"
    line=$(grep "^ \* img, " <<<"$summary")
    [[ $line = *": needs shim-signed and shim-helpers-amd64-signed" ]] ||
        fail "configure without apt's shim says of img: $line"
fi

# The MinGW-w64 build finds its compiler where configure found it, on PATH
# or not: CMake's own checks read the toolchain file again.
mingw=$(sed -n 's/^MINGW_CXX:FILEPATH=//p' "$build/CMakeCache.txt")
if [ -x "$mingw" ]; then
    mkdir "$tmp/path"
    for f in /usr/bin/* /bin/*; do
        case ${f##*/} in *mingw*) ;; *) [ -e "$tmp/path/${f##*/}" ] || ln -s "$f" "$tmp/path/" ;; esac
    done
    out=$(PATH=$tmp/path cmake -S "$src/cmake/mingw" -B "$tmp/mingw" \
        -DCMAKE_TOOLCHAIN_FILE="$src/cmake/mingw-w64.cmake" -DMINGW_CXX="$mingw" -DCOLCHART_VERSION="$version" \
        -DCOLCHART_ADDRESS=test@test 2>&1) ||
        fail "the MinGW-w64 build with $mingw off PATH fails: $out"
fi
echo "release files: install, man page, .deb, archives and SHA256SUMS agree"
