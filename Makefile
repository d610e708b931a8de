# Shortcuts over the scripts in scripts/ for everyday work.
PRESET ?= release
export PRESET

.PHONY: build run test bench perf clean

build:
	@bash scripts/build.sh

run:
	@bash scripts/run-game.sh $(ARGS)

test:
	@bash scripts/run-tests.sh

bench: build
	@for b in build/$(PRESET)/bench/bench_*; do echo "== $$b"; $$b; done

# The performance figures of this build, measured the same way each time (see scripts/perf.sh).
perf: build
	@bash scripts/perf.sh

clean:
	@rm -rf build
