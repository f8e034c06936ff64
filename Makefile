# Loopline: the two commands of the README do every set-up step themselves.
BUILD_DIR ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
GENERATOR := $(if $(shell command -v ninja 2>/dev/null),-G Ninja,)

.PHONY: help deps configure build play test bench clean check-layers

help: ## list the targets
	@awk -F':.*## ' '/^[a-z]+:.*## / { printf "%-10s %s\n", $$1, $$2 }' $(MAKEFILE_LIST)

deps: ## install missing Debian packages (as root), else print the apt-get line
	@bash scripts/install-deps.sh

configure: deps
	@if [ ! -f $(BUILD_DIR)/CMakeCache.txt ]; then \
		cmake -S . -B $(BUILD_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release; fi

build: configure ## build the game, the tests and the benchmarks (Release)
	@cmake --build $(BUILD_DIR) -j $(JOBS)

play: build ## build and start the game
	@bash scripts/play.sh $(BUILD_DIR)/loopline

test: build ## build and run every test through ctest
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS) --timeout 300

bench: build ## run the benchmarks and print their medians
	@$(BUILD_DIR)/loopline_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true --benchmark_min_time=0.2

check-layers: ## check that every include in src/ points down the layer order of the README
	@bash scripts/check-layers.sh

clean: ## remove the build folder
	@rm -rf $(BUILD_DIR)
