# Thin wrapper over CMake for the two everyday commands:
#   make run    builds colchart and draws the chart here
#   make test   installs what the tests need (where it can), builds, tests
BUILD ?= build
CMAKE_FLAGS ?=
TEST_PACKAGES = cmake make g++ libgtest-dev tmux g++-multilib nasm dosbox

.PHONY: all configure run test clean

all: configure
	cmake --build $(BUILD) --parallel

configure:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

run: all
	@./$(BUILD)/colchart

test:
	sh scripts/need-packages $(TEST_PACKAGES)
	$(MAKE) all
	ctest --test-dir $(BUILD) --output-on-failure --parallel 4

clean:
	rm -rf $(BUILD)
