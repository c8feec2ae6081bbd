# The two entry points of the README, `make run` and `make test`, and `make bench`. Each
# installs what is missing first, then configures and builds under build/.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
MAKEFLAGS += --no-print-directory
RELEASE_DIR := build/release
TEST_DIR := build/test
FUZZ_DIR := build/fuzz
FUZZ_SECONDS ?= 60
FUZZ_PARALLEL ?= 4

PREFIX ?= /usr/local

.PHONY: run test bench fuzz install deb deb-check setup release clean

setup:
	@./scripts/setup.sh

release: setup
	@cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release -DVANCAL_BUILD_TESTS=OFF >/dev/null

# The build speaks only when it fails. The saver runs on the current display until a key or
# a move of the mouse ends it; with no display named, today's card is drawn into a picture
# (and with a display named that cannot be opened, after vancal has said so).
run: release
	@cmake --build $(RELEASE_DIR) -j $(JOBS) --target vancal convert vancal-facts > $(RELEASE_DIR)/build.log 2>&1 \
		|| { cat $(RELEASE_DIR)/build.log; exit 1; }
	@if [ -n "$$DISPLAY" ]; then $(RELEASE_DIR)/saver/vancal /s; status=$$?; else status=3; fi; \
	if [ $$status -eq 3 ]; then \
		$(RELEASE_DIR)/saver/vancal --snapshot $(RELEASE_DIR)/card.png && \
		echo "no display here: today's card is in $(RELEASE_DIR)/card.png"; \
	else exit $$status; fi

test: setup
	cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=Debug -DVANCAL_SANITIZE=ON -DVANCAL_WERROR=ON
	cmake --build $(TEST_DIR) -j $(JOBS)
	ctest --test-dir $(TEST_DIR) --output-on-failure -j $(JOBS)

bench: release
	@cmake --build $(RELEASE_DIR) -j $(JOBS) --target engine-bench desktop-bench saver-bench convert-bench \
		facts-bench world-prayer-bench places-bench zone-bench month-bench
	$(RELEASE_DIR)/bench/engine-bench --benchmark_repetitions=5 \
		--benchmark_report_aggregates_only=true
	QT_QPA_PLATFORM=offscreen $(RELEASE_DIR)/bench/desktop-bench --benchmark_repetitions=5 \
		--benchmark_report_aggregates_only=true
	QT_QPA_PLATFORM=offscreen $(RELEASE_DIR)/bench/saver-bench --benchmark_repetitions=5 \
		--benchmark_report_aggregates_only=true
	QT_QPA_PLATFORM=offscreen $(RELEASE_DIR)/bench/convert-bench --benchmark_repetitions=5 \
		--benchmark_report_aggregates_only=true
	$(RELEASE_DIR)/bench/facts-bench --benchmark_repetitions=5 \
		--benchmark_report_aggregates_only=true
	$(RELEASE_DIR)/bench/world-prayer-bench --benchmark_repetitions=5 \
		--benchmark_report_aggregates_only=true
	$(RELEASE_DIR)/bench/places-bench --benchmark_repetitions=5 \
		--benchmark_report_aggregates_only=true
	$(RELEASE_DIR)/bench/zone-bench --benchmark_repetitions=5 \
		--benchmark_report_aggregates_only=true
	QT_QPA_PLATFORM=offscreen $(RELEASE_DIR)/bench/month-bench --benchmark_repetitions=5 \
		--benchmark_report_aggregates_only=true

# Each fuzz target of fuzz/ for FUZZ_SECONDS over its corpus, FUZZ_PARALLEL at a time, in a
# clang build of its own with libFuzzer and the sanitizers; prints executions and findings.
fuzz: setup
	@cmake -S . -B $(FUZZ_DIR) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DVANCAL_FUZZ=ON -DVANCAL_BUILD_TESTS=OFF -DVANCAL_BUILD_BENCH=OFF >/dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz_all > $(FUZZ_DIR)/build.log 2>&1 \
		|| { cat $(FUZZ_DIR)/build.log; exit 1; }
	@fuzz/run_fuzzers.sh $(FUZZ_DIR) $(FUZZ_SECONDS) $(FUZZ_PARALLEL)

# Builds the programs and installs them under PREFIX (DESTDIR as cmake --install takes it).
install: release
	@cmake --build $(RELEASE_DIR) -j $(JOBS) --target vancal convert vancal-facts vancal-desk
	cmake --install $(RELEASE_DIR) --prefix $(PREFIX)

# The Debian package, built with Debian's own tools from a copy of the tree: the .deb and
# .changes land in build/deb. deb-check installs it on this machine, upgrades it, purges
# it and checks that the machine is as before (as root).
deb: setup
	@JOBS=$(JOBS) ./scripts/deb_build.sh build/deb

# The test build's screen probe lets it watch XScreenSaver show the installed card; where the
# probe cannot be built (no Xvfb), the check says it leaves that out.
deb-check: setup
	@cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=Debug -DVANCAL_SANITIZE=ON -DVANCAL_WERROR=ON >/dev/null
	@probe=$(TEST_DIR)/saver/screen-probe; \
	cmake --build $(TEST_DIR) -j $(JOBS) --target screen-probe >/dev/null 2>&1 || probe=; \
	JOBS=$(JOBS) ./scripts/deb_check.sh build/deb-check $$probe

clean:
	rm -rf build
