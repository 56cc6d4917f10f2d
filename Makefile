# Thin wrapper over CMake for the two everyday commands:
#   make run    builds colchart alone and draws the chart here
#   make test   installs what the tests need (where it can), then builds and
#               runs every test: the suite with g++, the native suite again
#               with clang and again under ASan and UBSan, a short run of
#               each fuzz target, and static analysis
# and a few more:
#   make                         every edition: colchart, COLCHART.COM, colchart.exe
#   make check                   the g++ suite alone
#   make fuzz FUZZ_SECONDS=600   a longer fuzz run of each target (20 s in make test)
#   make bench                   the chart's cost next to /bin/true's
#   make install PREFIX=DIR      installs what make built: colchart, its man page and
#                                COLCHART.COM (builds nothing: run make first)
#   make uninstall               removes what make install installed
#   make dist                    the release files in $(BUILD): sources, Linux, DOS and
#                                Windows archives, .deb, SHA256SUMS (reproducible)
#   make distcheck               the source tarball passes make test on its own
SHELL := /bin/bash
BUILD ?= build
ASAN_BUILD ?= build-asan
CLANG_BUILD ?= build-clang
FUZZ_BUILD ?= build-fuzz
LINT_BUILD ?= build-lint
WINDOWS_LINT_BUILD ?= build-lint-windows
MINGW_CXX := $(firstword $(shell command -v x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-g++))
CMAKE_FLAGS ?=
FUZZ_SECONDS ?= 20
FUZZ_RUNS ?=
PREFIX ?= /usr/local
FUZZ_TARGETS = fuzz_model fuzz_terminal
# The native code alone: the DOS and Windows programs and the release
# files are tested once, in the g++ build.
NATIVE_ONLY = -DCOLCHART_DOS=OFF -DCOLCHART_WINDOWS=OFF
# Under make test a test that cannot be built is a configure error.
TEST_FLAGS = -DCOLCHART_WERROR=ON -DCOLCHART_REQUIRE_TESTS=ON
# ctest fails where it finds no test to run.
CTEST = ctest --output-on-failure --no-tests=error --parallel $(JOBS)
JOBS ?= $(shell nproc 2>/dev/null || echo 4)

.PHONY: all configure run test check check-clang sanitize fuzz lint bench install uninstall dist \
	distcheck picture clean

all: configure
	cmake --build $(BUILD) --parallel

configure:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

# The first configure, quietly (its warnings and errors still show); later
# builds configure again by themselves where a CMakeLists.txt changed.
$(BUILD)/CMakeCache.txt:
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

run: $(BUILD)/CMakeCache.txt
	@MAKEFLAGS=--no-print-directory cmake --build $(BUILD) --parallel --target colchart
	@./$(BUILD)/colchart

test:
	sh scripts/need-packages scripts/packages.txt
	$(MAKE) check CMAKE_FLAGS="$(TEST_FLAGS)"
	$(MAKE) check-clang
	$(MAKE) sanitize
	$(MAKE) fuzz
	$(MAKE) lint
	@echo "stages: 5 passed, 0 failed"

# Every edition, then the test programs and tools, then the tests.
check: all
	cmake --build $(BUILD) --parallel --target test_programs
	$(CTEST) --test-dir $(BUILD)

check-clang:
	CXX=clang++ $(MAKE) check BUILD=$(CLANG_BUILD) CMAKE_FLAGS="$(TEST_FLAGS) $(NATIVE_ONLY)"

sanitize:
	$(MAKE) all BUILD=$(ASAN_BUILD) CMAKE_FLAGS="$(TEST_FLAGS) -DCOLCHART_SANITIZE=ON $(NATIVE_ONLY)"
	cmake --build $(ASAN_BUILD) --parallel --target test_programs
	$(CTEST) --test-dir $(ASAN_BUILD) -E '^release_files$$'

# FUZZ_SECONDS of each target (or FUZZ_RUNS inputs each, when given).  New
# inputs collect in $(FUZZ_BUILD)/corpus_*; the seeds stay as they are.
fuzz:
	CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCOLCHART_FUZZ=ON -DCOLCHART_TESTS=OFF -DCOLCHART_WINDOWS=OFF \
		-DCOLCHART_DOS=OFF -DCOLCHART_WERROR=ON
	cmake --build $(FUZZ_BUILD) --parallel --target $(FUZZ_TARGETS)
	set -eo pipefail; for t in $(FUZZ_TARGETS); do \
		mkdir -p $(FUZZ_BUILD)/corpus_$$t; \
		echo "$$t:"; \
		$(FUZZ_BUILD)/fuzz/$$t -max_len=2048 \
			$(if $(FUZZ_RUNS),-runs=$(FUZZ_RUNS),-max_total_time=$(FUZZ_SECONDS)) \
			$(FUZZ_BUILD)/corpus_$$t fuzz/seeds 2>&1 | grep -v -E '^#[0-9]+.*(pulse|NEW|REDUCE)|^INFO|^"|^######'; \
	done

lint:
	cmake -S . -B $(LINT_BUILD) -DCOLCHART_CLANG_TIDY=ON -DCOLCHART_DOS=OFF -DCOLCHART_WINDOWS=OFF \
		-DCOLCHART_TESTS=OFF >/dev/null
	cmake --build $(LINT_BUILD) --parallel --target colchart
	@# The Windows and UEFI platforms with the MinGW-w64 headers.
ifneq ($(MINGW_CXX),)
	cmake -S cmake/mingw -B $(WINDOWS_LINT_BUILD) -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64.cmake \
		-DCMAKE_CXX_COMPILER=$(MINGW_CXX) -DCOLCHART_CLANG_TIDY=ON >/dev/null
	cmake --build $(WINDOWS_LINT_BUILD) --parallel --target colchart colchart_efi
else
	@echo "lint: no x86_64-w64-mingw32-g++: video_win.cpp and video_efi.cpp are not checked"
endif
	cppcheck --enable=warning,style,performance,portability --std=c++17 --error-exitcode=1 \
		--inline-suppr --suppress=useStlAlgorithm --quiet colchart.cpp attr_text chart
	@echo "lint: clang-tidy and cppcheck clean"

bench: all
	cmake --build $(BUILD) --parallel --target test_programs
	bench/bench.sh $(BUILD)

# Installs what a plain make built, and builds nothing, so that
# `make && sudo make install` leaves no file of root's in the build; the
# install's list of files, for make uninstall, goes to the build's owner.
install:
	@test -x $(BUILD)/colchart -a -f $(BUILD)/colchart.1.gz || \
		{ echo "make install: $(BUILD)/ has nothing built to install: run make first" >&2; exit 1; }
	cmake --install $(BUILD) --prefix $(PREFIX) --strip
	@chown "$$(ls -nd $(BUILD) | awk '{ print $$3 ":" $$4 }')" $(BUILD)/install_manifest.txt

# Removes the files of the last make install from this build, and the
# folders of colchart's own that it leaves empty.
uninstall:
	@test -f $(BUILD)/install_manifest.txt || \
		{ echo "make uninstall: no $(BUILD)/install_manifest.txt: nothing was installed from $(BUILD)" >&2; exit 1; }
	@while IFS= read -r f || [ -n "$$f" ]; do \
		rm -f "$$f" && echo "removed $$f"; \
		case $${f%/*} in */colchart) rmdir "$${f%/*}" 2>/dev/null || true ;; esac; \
	done < $(BUILD)/install_manifest.txt

dist: all
	scripts/make-dist $(BUILD) $(BUILD)

# The source tarball, unpacked into an empty folder, passes make test there
# (slow: the whole suite again).
distcheck: dist
	rm -rf $(BUILD)/distcheck && mkdir -p $(BUILD)/distcheck
	tar -C $(BUILD)/distcheck -xzf $(BUILD)/colchart-$$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' $(BUILD)/CMakeCache.txt).tar.gz
	$(MAKE) -C $(BUILD)/distcheck/colchart-* test

# The README's picture: COLCHART.COM's screen in DOSBox, in the PC's font.
picture: all
	scripts/make-picture $(BUILD) doc/colchart.png

clean:
	rm -rf $(BUILD) $(CLANG_BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(LINT_BUILD) $(WINDOWS_LINT_BUILD)
