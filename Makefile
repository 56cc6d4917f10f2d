# Thin wrapper over CMake for the two everyday commands:
#   make run    builds colchart and draws the chart here
#   make test   installs what the tests need (where it can), then builds and
#               runs every test: the suite with g++, the native suite again
#               with clang and again under ASan and UBSan, a short run of
#               each fuzz target, and static analysis
# and a few more:
#   make fuzz FUZZ_SECONDS=600   a longer fuzz run of each target (20 s in make test)
#   make bench                   the chart's cost next to /bin/true's
#   make install PREFIX=DIR      installs colchart, its man page and COLCHART.COM
#   make dist                    the release files in $(BUILD): sources, Linux, DOS and
#                                Windows archives, .deb, SHA256SUMS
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

.PHONY: all configure run test check check-clang sanitize fuzz lint bench install dist distcheck \
	picture clean

all: configure
	cmake --build $(BUILD) --parallel

configure:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

run: all
	@./$(BUILD)/colchart

test:
	sh scripts/need-packages scripts/packages.txt
	$(MAKE) check CMAKE_FLAGS=-DCOLCHART_WERROR=ON
	$(MAKE) check-clang
	$(MAKE) sanitize
	$(MAKE) fuzz
	$(MAKE) lint
	@echo "stages: 5 passed, 0 failed"

check: all
	ctest --test-dir $(BUILD) --output-on-failure --parallel 4

check-clang:
	CXX=clang++ $(MAKE) check BUILD=$(CLANG_BUILD) CMAKE_FLAGS="-DCOLCHART_WERROR=ON $(NATIVE_ONLY)"

sanitize:
	$(MAKE) all BUILD=$(ASAN_BUILD) CMAKE_FLAGS="-DCOLCHART_WERROR=ON -DCOLCHART_SANITIZE=ON $(NATIVE_ONLY)"
	ctest --test-dir $(ASAN_BUILD) --output-on-failure --parallel 4 -E '^release_files$$'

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
	cmake -S . -B $(LINT_BUILD) -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DCOLCHART_DOS=OFF -DCOLCHART_WINDOWS=OFF \
		-DCOLCHART_TESTS=OFF >/dev/null
	clang-tidy -p $(LINT_BUILD) --quiet \
		$$(sed -n 's/^ *"file": "\(.*\)",*$$/\1/p' $(LINT_BUILD)/compile_commands.json | sort -u)
	@# The Windows platform with the MinGW-w64 headers: its C++ headers and
	@# the Windows ones, not GCC's own intrinsics, which clang has itself.
ifneq ($(MINGW_CXX),)
	cmake -S . -B $(WINDOWS_LINT_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
		-DCMAKE_CXX_COMPILER=$(MINGW_CXX) -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
	clang-tidy -p $(WINDOWS_LINT_BUILD) --quiet \
		$$(echo | $(MINGW_CXX) -E -x c++ - -v 2>&1 | \
		   sed -n '/^#include <...> search starts here:/,/^End of search list/s/^ \(.*\(c++.*\|mingw32\/include\)\)$$/--extra-arg=-isystem\1/p') \
		attr_text/win/video_win.cpp
else
	@echo "lint: no x86_64-w64-mingw32-g++: video_win.cpp is not checked"
endif
	cppcheck --enable=warning,style,performance,portability --std=c++17 --error-exitcode=1 \
		--inline-suppr --suppress=useStlAlgorithm --quiet colchart.cpp attr_text chart
	@echo "lint: clang-tidy and cppcheck clean"

bench: all
	bench/bench.sh $(BUILD)

install: all
	cmake --install $(BUILD) --prefix $(PREFIX) --strip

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
