# Thin wrapper over CMake.  The two everyday commands are `make run` and
# `make test`; `make help` lists every target, from the "##" notes below.
SHELL := /bin/bash
BUILD ?= build
ASAN_BUILD ?= build-asan
CLANG_BUILD ?= build-clang
FUZZ_BUILD ?= build-fuzz
LINT_BUILD ?= build-lint
CMAKE_FLAGS ?=
# The build flavour: a configure preset of CMakePresets.json.
PRESET ?= default
FUZZ_SECONDS ?= 20
FUZZ_RUNS ?=
PREFIX ?= /usr/local
FUZZ_TARGETS = fuzz_model fuzz_terminal
# ctest fails where it finds no test to run.
CTEST = ctest --output-on-failure --no-tests=error --parallel $(JOBS)
JOBS ?= $(shell nproc 2>/dev/null || echo 4)

# gmake's "Entering directory" lines, here and in the builds CMake runs.
MAKEFLAGS += --no-print-directory

.PHONY: all configure run test check check-clang sanitize fuzz lint goldens bench install uninstall sign \
	dist distcheck picture clean help

# Configures, saying what it will build, where there is no build yet or
# where PRESET or CMAKE_FLAGS asks for other settings; else the build
# configures again by itself where a CMakeLists.txt changed.
all: $(if $(CMAKE_FLAGS)$(filter-out default,$(PRESET))$(if $(wildcard $(BUILD)/CMakeCache.txt),,new),configure) ## every edition (colchart, COLCHART.COM, colchart.exe, COLCHART.EFI, boot disks)
	cmake --build $(BUILD) --parallel

configure: ## configures build/ again, as PRESET (default) with CMAKE_FLAGS="-D..."
	cmake --preset $(PRESET) -B $(BUILD) $(CMAKE_FLAGS)

# The first configure, quietly (its warnings and errors still show).
$(BUILD)/CMakeCache.txt:
	@cmake --preset $(PRESET) -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

# Quietly: the build's lines only where it fails.
run: $(BUILD)/CMakeCache.txt ## builds colchart alone and draws the chart here
	@out=$$(cmake --build $(BUILD) --parallel --target colchart 2>&1) || { printf '%s\n' "$$out" >&2; exit 1; }
	@./$(BUILD)/colchart

# The packages need-packages held back, for they would remove others: the
# g++ build skips their tests and says why.
HELD_BACK = $(BUILD)/held-back.txt

# Each stage runs, whatever the one before it did; the last line counts them.
test: ## installs what the tests need, then g++, clang, ASan+UBSan, fuzz and lint
	@mkdir -p $(BUILD)
	@# Configure lists the packages of the tests it sees (packages.txt);
	@# once they are in, again: GoogleTest's brings the tests built on it.
	@for round in 1 2; do \
		cmake --preset test -B $(BUILD) -DCOLCHART_REQUIRE_TESTS=OFF $(CMAKE_FLAGS) >/dev/null || exit; \
		sh scripts/need-packages $(BUILD)/packages.txt $(HELD_BACK) || [ $$? = 3 ] || exit; \
	done
	@held="-DCOLCHART_HELD_BACK=$$(cat $(HELD_BACK))"; passed=0; failed=; \
	for stage in check check-clang sanitize fuzz lint; do \
		case $$stage in check) set -- PRESET=test "CMAKE_FLAGS=$(CMAKE_FLAGS) $$held" ;; *) set -- ;; esac; \
		if $(MAKE) $$stage "$$@"; then passed=$$((passed + 1)); else failed="$$failed $$stage"; fi; \
	done; \
	[ -z "$$failed" ] || echo "make test: failed:$$failed"; \
	echo "stages: $$passed passed, $$(echo $$failed | wc -w) failed"; \
	[ -z "$$failed" ]

# Every edition, then the test programs and tools, then the tests.
check: all ## the g++ suite alone, on this machine's packages
	cmake --build $(BUILD) --parallel --target test_programs
	$(CTEST) --test-dir $(BUILD)

check-clang: ## the native suite built with clang
	$(MAKE) check BUILD=$(CLANG_BUILD) PRESET=clang

sanitize: ## the native suite under AddressSanitizer and UBSan
	$(MAKE) all BUILD=$(ASAN_BUILD) PRESET=sanitize
	cmake --build $(ASAN_BUILD) --parallel --target test_programs
	$(CTEST) --test-dir $(ASAN_BUILD) -E '^release_files$$'

# FUZZ_SECONDS of each target (or FUZZ_RUNS inputs each, when given).  New
# inputs collect in $(FUZZ_BUILD)/corpus_*; the seeds stay as they are.
fuzz: ## FUZZ_SECONDS (20) of each fuzz target
	cmake --preset fuzz -B $(FUZZ_BUILD)
	cmake --build $(FUZZ_BUILD) --parallel --target $(FUZZ_TARGETS)
	set -eo pipefail; for t in $(FUZZ_TARGETS); do \
		mkdir -p $(FUZZ_BUILD)/corpus_$$t; \
		echo "$$t:"; \
		$(FUZZ_BUILD)/tests/fuzz/$$t -max_len=2048 \
			$(if $(FUZZ_RUNS),-runs=$(FUZZ_RUNS),-max_total_time=$(FUZZ_SECONDS)) \
			$(FUZZ_BUILD)/corpus_$$t tests/fuzz/seeds 2>&1 | grep -v -E '^#[0-9]+.*(pulse|NEW|REDUCE)|^INFO|^"|^######'; \
	done

lint: ## clang-format's layout, then clang-tidy and cppcheck on every file compiled
	clang-format --dry-run --Werror $$(find . -path './build*' -prune -o -path ./.git -prune -o \
		\( -name '*.cpp' -o -name '*.h' \) -print)
	@# The native program, and where MinGW-w64 is, the Windows and UEFI
	@# programs with its headers: the MinGW-w64 builds lint as they build.
	cmake --preset lint -B $(LINT_BUILD) >/dev/null
	cmake --build $(LINT_BUILD) --parallel
	@test -f $(LINT_BUILD)/colchart.exe && test -f $(LINT_BUILD)/ia32/COLCHART.EFI || \
		echo "lint: no MinGW-w64 build: video_win.cpp and video_efi.cpp are not checked"
	@echo "lint: clang-format, clang-tidy and cppcheck clean"

# The tests that compare with tests/golden/, told to write it instead.
goldens: all ## writes the pinned outputs (tests/golden/, the README's chart) again
	cmake --build $(BUILD) --parallel --target unit_tests program_tests
	COLCHART_UPDATE_GOLDENS=1 ctest --test-dir $(BUILD) --output-on-failure \
		-R 'MatchesGoldenScreen|TerminalForm.IsTheKnownBytes|FileForm.IsTheReadmesTextChart'
	git status --short tests/golden README.md 2>/dev/null || true

bench: all ## the chart's cost next to /bin/true's, the editions' sizes
	cmake --build $(BUILD) --parallel --target test_programs
	bench/bench.sh $(BUILD)

# Installs what a plain make built, and builds nothing, so that
# `make && sudo make install` leaves no file of root's in the build.  The
# record of what went where (DESTDIR included), for make uninstall, goes to
# the build's owner.  PREFIX and DESTDIR reach the script as they were
# given, never through a shell.
install uninstall: export COLCHART_PREFIX := $(value PREFIX)
install uninstall: export COLCHART_DESTDIR := $(value DESTDIR)
uninstall: export COLCHART_PREFIX_GIVEN := $(filter command line environment,$(origin PREFIX))
install: ## installs what make built in PREFIX (/usr/local), under DESTDIR
	@sh scripts/installed install "$(BUILD)"

uninstall: ## removes the files of the last make install, where it put them
	@sh scripts/installed remove "$(BUILD)"

# KEY and CERT reach the script as they were given, never through a shell.
sign: export COLCHART_KEY := $(value KEY)
sign: export COLCHART_CERT := $(value CERT)
sign: ## signs the UEFI programs with KEY and CERT (sbsign): COLCHART.EFI.signed beside each
	@sh scripts/sign "$(BUILD)"

dist: all ## the release files and SHA256SUMS in build/ (DIST_ONLY="deb ...": a part)
	DIST_ONLY="$(DIST_ONLY)" scripts/make-dist $(BUILD) $(BUILD)

# Slow: the whole suite again.
distcheck: dist ## the source tarball passes make test on its own
	rm -rf $(BUILD)/distcheck && mkdir -p $(BUILD)/distcheck
	tar -C $(BUILD)/distcheck -xzf $(BUILD)/colchart-$$(sh scripts/facts $(BUILD) version).tar.gz
	$(MAKE) -C $(BUILD)/distcheck/colchart-* test

# COLCHART.COM's screen in DOSBox, saved by the tests' DOS tools.
picture: $(BUILD)/CMakeCache.txt ## the README's picture, from DOSBox (needs dosbox and ansilove)
	scripts/make-picture $(BUILD) doc/colchart.png

clean: ## removes every build folder
	rm -rf $(BUILD) $(CLANG_BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(LINT_BUILD)

help: ## this list
	@awk -F ':.*## ' '/^[a-z-]+:.*## / { printf "  make %-12s %s\n", $$1, $$2 }' $(firstword $(MAKEFILE_LIST))
