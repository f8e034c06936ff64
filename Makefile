# Loopline: the two commands of the README do every set-up step themselves.
BUILD_DIR ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
GENERATOR := $(if $(shell command -v ninja 2>/dev/null),-G Ninja,)

.PHONY: help deps configure build play test bench clean check-layers install package balance

help: ## list the targets
	@awk -F':.*## ' '/^[a-z-]+:.*## / { printf "%-14s %s\n", $$1, $$2 }' $(MAKEFILE_LIST)

deps: ## install missing Debian packages (as root), else print the apt-get line
	@bash scripts/install-deps.sh

configure: deps
	@if [ ! -f $(BUILD_DIR)/CMakeCache.txt ]; then \
		cmake -S . -B $(BUILD_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release; fi

build: configure ## build the game, the tests and the benchmarks (Release)
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# The three bots for 48 game hours side by side: build/balance/report.md with their milestones
# and plots (BALANCE_HOURS=H plays another length).
BALANCE_HOURS ?= 48
balance: build ## three bots play 48 game hours; their milestones and plots in build/balance/
	@bash scripts/balance.sh $(BUILD_DIR)/loopline $(BUILD_DIR)/balance $(BALANCE_HOURS)

# ARGS are passed to the game: make play ARGS="--data-dir /tmp/try --seed 7".
ARGS ?=
play: build ## build and start the game (ARGS="..." passes options to it)
	@bash scripts/play.sh $(BUILD_DIR)/loopline $(ARGS)

# The browser test runs on the page `make web` has just built, which it then requires.
test: build web ## build and run every test through ctest
	@cd $(BUILD_DIR) && LOOPLINE_WEB_REQUIRED=1 LOOPLINE_WEB_DIR=$(abspath $(WEB_DIR)) \
		ctest --output-on-failure -j $(JOBS) --timeout 300

# The game, its content and its desktop files under $(DESTDIR)$(PREFIX): games/loopline finds its
# content in ../share/loopline/content.
PREFIX ?= /usr/local
install: build ## install the game under PREFIX (default /usr/local), within DESTDIR when set
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) --prefix "$(PREFIX)"

# The Debian package, by CPack from the same install steps (into /usr).
package: build ## build the Debian package loopline_<version>_<arch>.deb in build/
	@cd $(BUILD_DIR) && rm -f loopline_*.deb && \
		{ cpack >cpack.log 2>&1 || { cat cpack.log >&2; exit 1; }; } && for deb in loopline_*.deb; do \
		echo "package: $(BUILD_DIR)/$$deb, $$(stat -c %s $$deb) bytes"; done

# The same tests on a build with AddressSanitizer and UndefinedBehaviorSanitizer (with the check of
# floats turned into integers they do not fit, which -fsanitize=undefined leaves out), in a folder of
# its own; the tests that start the game start this build's (sanitized) binary. A finding stops
# the program that made it, so the test that ran it fails. The window draws through SDL's
# software renderer there: the GL driver it would load leaks when it is unloaded, where no
# suppression can name it. The browser test is left out: the page it drives is no sanitized build;
# so is the package test: the package is the release build's.
ASAN_DIR ?= build-asan
SANITIZE := -fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer \
	-fno-sanitize-recover=undefined,float-cast-overflow
# -O1 with line tables only: half the compile time of -O2 -g, and still file and line in every
# report.
SANITIZE_OPT := -O1 -g1 -DNDEBUG
SANITIZER_ENV := ASAN_OPTIONS=detect_stack_use_after_return=1:strict_init_order=1 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/support/lsan.supp:print_suppressions=0 \
	SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
.PHONY: test-asan
test-asan: deps ## build with ASan and UBSan in build-asan and run every test there
	@if [ ! -f $(ASAN_DIR)/CMakeCache.txt ]; then \
		cmake -S . -B $(ASAN_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
			-DCMAKE_CXX_FLAGS="$(SANITIZE)" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$(SANITIZE_OPT)" \
			-DLOOPLINE_BENCHMARKS=OFF; fi
	@export $(SANITIZER_ENV) && cmake --build $(ASAN_DIR) -j $(JOBS) && \
		cd $(ASAN_DIR) && ctest --output-on-failure -j $(JOBS) --timeout 300 -LE 'browser|package'

# The whole fault suite, of which `make test` runs a seeded sample: every key of the store set
# to every kind of bad value, the sanitized game started, played and quit on each, $(JOBS) games
# at a time. FAULT_SEED=N draws other values; a failure names its key, its kind and the seed.
FAULT_SEED ?= 1
.PHONY: fuzz
fuzz: deps ## every stored key set to every kind of bad value, the game run on each (sanitized)
	@if [ ! -f $(ASAN_DIR)/CMakeCache.txt ]; then \
		cmake -S . -B $(ASAN_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
			-DCMAKE_CXX_FLAGS="$(SANITIZE)" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$(SANITIZE_OPT)" \
			-DLOOPLINE_BENCHMARKS=OFF; fi
	@export $(SANITIZER_ENV) && cmake --build $(ASAN_DIR) -j $(JOBS) --target test_app && \
		cd $(ASAN_DIR) && LOOPLINE_FAULTS=all LOOPLINE_FAULT_SEED=$(FAULT_SEED) \
		LOOPLINE_FAULT_JOBS=$(JOBS) ./test_app --gtest_filter='TamperedStore/*'

# The browser version, built by emscripten in a folder of its own: index.html with its .js,
# .wasm and the content packed in .data, then the download's size gzipped.
WEB_DIR ?= build-web
WEB_HOST ?= 127.0.0.1
WEB_PORT ?= 8080
WEB_ENV := NODE_PATH=/usr/share/nodejs
.PHONY: web web-serve
web: deps ## build the browser version into build-web/ (emscripten)
	@if [ ! -f $(WEB_DIR)/CMakeCache.txt ]; then \
		$(WEB_ENV) emcmake cmake -S web -B $(WEB_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release; fi
	@$(WEB_ENV) cmake --build $(WEB_DIR) -j $(JOBS)
	@cd $(WEB_DIR) && total=0 && for f in index.wasm index.js index.data; do \
		n=$$(gzip -9c $$f | wc -c); total=$$((total + n)); done && \
		echo "web: $(WEB_DIR)/index.html, $$total bytes to download gzipped (wasm + js + data)"

# WEB_HOST=0.0.0.0 serves every address of the machine, for a phone on the same network.
web-serve: web ## serve the browser version (WEB_HOST, WEB_PORT) and print its address
	@if [ "$(WEB_HOST)" = 0.0.0.0 ]; then \
		echo "Loopline: http://$$(hostname -I | awk '{print $$1}'):$(WEB_PORT)/index.html"; \
	else echo "Loopline: http://$(WEB_HOST):$(WEB_PORT)/index.html"; fi
	@exec python3 scripts/web-serve.py --bind $(WEB_HOST) --port $(WEB_PORT) $(WEB_DIR)

bench: build ## run the benchmarks and print their medians
	@$(BUILD_DIR)/loopline_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true --benchmark_min_time=0.2

check-layers: ## check that every include in src/ points down the layer order of the README
	@bash scripts/check-layers.sh

clean: ## remove the build folder
	@rm -rf $(BUILD_DIR)
