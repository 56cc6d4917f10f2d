#!/usr/bin/env bash
# scripts/need-packages against a fake apt-get, dpkg-query and id on PATH
# (never the machine's packages), and what configure does with the packages
# it held back:
# - a package whose installation would remove installed ones (as
#   g++-multilib removes the cross compilers) is held back and named with
#   what it would remove, the rest installed with --no-remove, status 3 and
#   the held-back list written; with no conflict every one goes in, status 0;
#   as a user it only names them, status 1;
# - configure under COLCHART_REQUIRE_TESTS skips the tests of a package that
#   make test held back, saying why, and fails for one merely missing; a
#   compiler check that failed before is made again;
# - configure lists the packages make test installs, the lean ones apart.
# Usage: need_packages_test.sh BUILD_DIR
. "$(dirname "$0")/common.sh"

fake=$tmp/bin
mkdir "$fake"
# Installed: all but FAKE_MISSING.  apt-get logs each call; a simulated
# install that takes g++-multilib removes two cross compilers.
cat > "$fake/dpkg-query" <<'END'
#!/bin/sh
for p; do :; done
case " $FAKE_MISSING " in
*" $p "*) echo "unknown ok not-installed" ;;
*) echo "install ok installed" ;;
esac
END
cat > "$fake/apt-get" <<'END'
#!/bin/sh
echo "$*" >> "$FAKE_LOG"
case " $* " in
*" -s "*)
    for p; do
        [ "$p" = g++-multilib ] && [ -n "$FAKE_CONFLICT" ] &&
            printf 'Remv g++-12-aarch64-linux-gnu [12.2.0-14cross1]\nRemv g++-aarch64-linux-gnu [4:12.2.0-5]\n'
    done
    echo "Inst something" ;;
esac
exit 0
END
printf '#!/bin/sh\necho "$FAKE_UID"\n' > "$fake/id"
printf '#!/bin/sh\nexit 0\n' > "$fake/dpkg"
chmod +x "$fake"/*
printf 'cmake\ng++-multilib\ntmux\n--no-install-recommends\nwine\n' > "$tmp/packages.txt"

# run CONFLICT UID: need-packages on the list, its status in $status.
run() {
    : > "$tmp/log"
    status=0
    PATH=$fake:$PATH FAKE_LOG=$tmp/log FAKE_MISSING="g++-multilib tmux wine" FAKE_CONFLICT=$1 FAKE_UID=$2 \
        sh "$src/scripts/need-packages" "$tmp/packages.txt" "$tmp/held" > "$tmp/out" 2>&1 || status=$?
    installs=$(grep -v -e ' -s ' -e ' update' "$tmp/log" || true)
}
run yes 0
[ $status = 3 ] || fail "with a conflict need-packages ended $status: $(cat "$tmp/out")"
grep -q "holding back g++-multilib: installing it would remove g++-12-aarch64-linux-gnu g++-aarch64-linux-gnu" \
    "$tmp/out" || fail "need-packages names no conflict: $(cat "$tmp/out")"
grep -q "container or a chroot" "$tmp/out" || fail "need-packages says nothing of what to do: $(cat "$tmp/out")"
[ "$(cat "$tmp/held")" = g++-multilib ] || fail "held back: $(cat "$tmp/held")"
expected="-o DPkg::Lock::Timeout=600 install -y -q --no-remove tmux
-o DPkg::Lock::Timeout=600 install -y -q --no-remove --no-install-recommends wine"
[ "$installs" = "$expected" ] || fail "with a conflict need-packages ran
$installs
and not
$expected"

run "" 0
[ $status = 0 ] || fail "without a conflict need-packages ended $status: $(cat "$tmp/out")"
[ ! -s "$tmp/held" ] || fail "without a conflict need-packages held back $(cat "$tmp/held")"
grep -q -- "--no-remove g++-multilib tmux$" <<<"$installs" || fail "without a conflict need-packages ran $installs"

run yes 1000
[ $status = 1 ] || fail "as a user need-packages ended $status: $(cat "$tmp/out")"
[ ! -s "$tmp/log" ] || fail "as a user need-packages ran apt-get $(cat "$tmp/log")"
grep -q "sudo apt-get install g++-multilib tmux" "$tmp/out" || fail "as a user need-packages says: $(cat "$tmp/out")"

# Configure, as make test has it, on a machine that cannot build the DOS
# programs (told so through the compiler check's result).
configure() {
    cmake -S "$src" -B "$tmp/configured" -DCOLCHART_REQUIRE_TESTS=ON -DCOLCHART_MINGW=OFF \
        -DCOLCHART_CAN_BUILD_DOS=OFF "$@" > "$tmp/configure.out" 2>&1
}
if grep -q '^CMAKE_CXX_COMPILER_ID:.*GNU' "$build/CMakeCache.txt" 2>/dev/null ||
    [ -f "$build/COLCHART.COM" ]; then
    configure -DCOLCHART_HELD_BACK="g++-multilib" ||
        fail "configure failed with g++-multilib held back: $(cat "$tmp/configure.out")"
    tests=$(ctest --test-dir "$tmp/configured" -N)
    grep -q "skipped, no g++-multilib, held back: it would remove installed packages: the DOS tests" \
        <<<"$tests" || fail "configure with g++-multilib held back lists: $tests"
    # The list make test installs: each package where it is found, the
    # lean ones after the line, none that the build fetches itself.
    list=$tmp/configured/packages.txt
    for p in g++-multilib tmux libvterm-dev qemu-system-x86 ovmf mtools; do
        sed '/^--no-install-recommends$/q' "$list" | grep -qx -- "$p" ||
            fail "packages.txt lists no $p before --no-install-recommends: $(cat "$list")"
    done
    for p in wine qemu-user-static; do
        sed '1,/^--no-install-recommends$/d' "$list" | grep -qx -- "$p" ||
            fail "packages.txt lists no $p after --no-install-recommends: $(cat "$list")"
    done
    ! grep -q '^shim' "$list" || fail "packages.txt lists shim, which the build fetches: $(cat "$list")"
    rm -rf "$tmp/configured"
    configure -DCOLCHART_HELD_BACK= && fail "configure took a missing g++-multilib that was not held back"
    grep -q "the DOS tests cannot be built: install g++-multilib" "$tmp/configure.out" ||
        fail "configure without g++-multilib says: $(cat "$tmp/configure.out")"
    # The -m16 check that failed before g++-multilib went in is made again.
    rm -rf "$tmp/configured"
    cmake -S "$src" -B "$tmp/configured" -DCOLCHART_MINGW=OFF -DCOLCHART_M16_COMPILES=OFF \
        > "$tmp/configure.out" 2>&1 || fail "configure failed: $(cat "$tmp/configure.out")"
    grep -q "^-- Performing Test COLCHART_M16_COMPILES - Success" "$tmp/configure.out" ||
        fail "configure kept a failed -m16 check: $(cat "$tmp/configure.out")"
fi
echo "need-packages: conflicts held back and named, nothing removed; their tests skipped"
