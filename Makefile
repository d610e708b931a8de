# Shortcuts over the scripts in scripts/ for everyday work.
PRESET ?= release
export PRESET

.PHONY: build run test bench clean

build:
	@bash scripts/build.sh

run:
	@bash scripts/run-game.sh $(ARGS)

test:
	@bash scripts/run-tests.sh

bench: build
	@for b in build/$(PRESET)/bench/bench_*; do echo "== $$b"; $$b; done

clean:
	@rm -rf build
