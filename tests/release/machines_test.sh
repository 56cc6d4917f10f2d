#!/usr/bin/env bash
# The machine table (cmake/machines.cmake): configure finds each machine's
# emulator and firmware once and writes the build's machines.tsv; a
# machine it cannot find all of is no row, and its tests are skipped with
# the packages it lacks, or fail configure under COLCHART_REQUIRE_TESTS.
# Usage: machines_test.sh BUILD_DIR
. "$(dirname "$0")/common.sh"

# The build's own table: each row's emulator and files are there, and the
# qemu_screens.py it drives reads it.
[ -s "$build/machines.tsv" ] || fail "the build has no machines.tsv"
while IFS=$'\t' read -r -a row; do
    [ -x "${row[1]}" ] || fail "machine ${row[0]}: no emulator ${row[1]}"
    for f in "${row[@]:2}"; do
        [ "$f" = -- ] && break
        [ -f "$f" ] || fail "machine ${row[0]}: no file $f"
    done
done < "$build/machines.tsv"
python3 "$src/tests/qemu/qemu_screens.py" "$build/machines.tsv" palette > /dev/null ||
    fail "qemu_screens.py cannot read the build's machines.tsv"

# Configure where no firmware file can be found (find_file looks only under
# an empty folder): only the machines without files are rows, and the DOS
# tests are skipped for the BIOS machines' packages.
if [ -f "$build/COLCHART.COM" ]; then
    mkdir "$tmp/empty"
    configure() {
        cmake -S "$src" -B "$tmp/configured" -DCOLCHART_MINGW=OFF -DCOLCHART_CPUS=OFF \
            -DCMAKE_FIND_ROOT_PATH="$tmp/empty" \
            -DCMAKE_FIND_ROOT_PATH_MODE_INCLUDE=ONLY "$@" > "$tmp/configure.out" 2>&1
    }
    configure || fail "configure without firmware failed: $(cat "$tmp/configure.out")"
    # The build's own machines that need no file: an emulator alone.
    bare=$(awk -F '\t' '$3 == "--" { print $1 }' "$build/machines.tsv" | sort)
    [ -n "$bare" ] && [ "$(cut -f1 "$tmp/configured/machines.tsv" | sort)" = "$bare" ] ||
        fail "without firmware the machines are: $(cut -f1 "$tmp/configured/machines.tsv"), not $bare"
    tests=$(ctest --test-dir "$tmp/configured" -N)
    grep -q "skipped, no seabios and bochsbios and vgabios and bochs-sdl: the DOS tests" <<<"$tests" ||
        fail "without firmware the tests are: $tests"
    rm -rf "$tmp/configured"
    configure -DCOLCHART_REQUIRE_TESTS=ON && fail "configure under COLCHART_REQUIRE_TESTS took missing firmware"
    grep -q "the DOS tests cannot be built: install seabios and bochsbios and vgabios" "$tmp/configure.out" ||
        fail "configure under COLCHART_REQUIRE_TESTS says: $(cat "$tmp/configure.out")"
fi
echo "machines: found once, in one table; a missing one skips its tests"
