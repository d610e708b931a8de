# The two everyday commands: `make run` builds and starts the game, `make test` builds and runs
# every test. Both install any missing Debian package first.
PRESET ?= release
BUILD := build/$(PRESET)
CMAKE_FLAGS ?=
ifdef CI
CMAKE_FLAGS += -DFR_WERROR=ON
endif

.PHONY: deps configure build run test bench clean

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake --preset $(PRESET) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD)

run: build
	@$(BUILD)/fingertip-rally $(ARGS)

test: build
	@ctest --preset $(PRESET)

bench: build
	@for b in $(BUILD)/bench_*; do echo "== $$b"; $$b; done

clean:
	@rm -rf build
