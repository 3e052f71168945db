# make run: build and start SELVA-TRIX; make run-mondoklar: MONDO-KLAR. make test: both builds, all tests. make bench: benchmarks.
# make install [PREFIX=/usr/local] [DESTDIR=]: programs, manual pages, README, completions. make package: the .deb.
# make fuzz: the fuzz drivers with clang's libFuzzer in build-fuzz (run one on its corpus, see fuzz/README.md).
# What building and running the programs needs, and what only the tests and benchmarks need.
RUN_PACKAGES := cmake ninja-build g++ make pkg-config libncurses-dev ncurses-term \
	libcsv-dev libxlsxwriter-dev libzip-dev libexpat1-dev libcli11-dev liblemon-dev libcairo2-dev fonts-dejavu-core \
	libgnutls28-dev libqrencode-dev libmicrohttpd-dev libarchive-dev
TEST_PACKAGES := libgtest-dev libgmock-dev libbenchmark-dev tmux unzip poppler-utils clang-format \
	scdoc man-db dpkg-dev file lintian xterm xvfb xfonts-base imagemagick chromium chromium-driver python3-selenium
# Only the benchmark: the two solvers it times on the optimum's model, and GNU time for the peak memory.
BENCH_PACKAGES := coinor-cbc glpk-utils time
# The manual pages are made with scdoc; the package needs dpkg-shlibdeps and file; lintian checks it.
# The resize at the start is tried in a real xterm on a virtual display, with a screenshot.
INSTALL_PACKAGES := scdoc
PACKAGE_PACKAGES := scdoc dpkg-dev file
FUZZ_PACKAGES := clang libclang-rt-dev
PROGRAMS := selvatrix mondoklar selvatrix-tool selvatrix-print
JOBS ?= $(shell nproc)
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
PREFIX ?= /usr/local
DESTDIR ?=
# sudo only where the install destination is not ours to write.
INSTALL_SUDO = $(shell d='$(DESTDIR)$(PREFIX)'; while [ ! -e "$$d" ]; do d=$$(dirname "$$d"); done; [ -w "$$d" ] || echo $(SUDO))

.PHONY: all deps deps-test axe-core programs build build-asan run run-mondoklar install package format format-check test bench fuzz clean

all: build

# Installs the packages of $(1) that are missing.
define install_missing
	@missing=$$(for p in $(1); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
		echo "Installing missing packages: $$missing"; \
		$(SUDO) apt-get update && $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y $$missing; \
	fi
endef

deps:
	$(call install_missing,$(RUN_PACKAGES))

deps-test: deps
	$(call install_missing,$(TEST_PACKAGES))

# axe-core, the browser test's accessibility check, from the npm registry at
# one version, used only when its bytes are the ones this digest names; no
# install script of it runs.
AXE_VERSION := 4.10.2
AXE_SHA256 := b511cd9dec01c76f4b2ad1723b66b6db37d4c2eb4ed199076e1829d9ee7b75e3
AXE_SCRIPT := build/npm/node_modules/axe-core/axe.min.js
axe-core: deps-test
	@command -v npm >/dev/null || { $(SUDO) apt-get update && $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y npm; }
	@echo "$(AXE_SHA256)  $(AXE_SCRIPT)" | sha256sum --check --status 2>/dev/null || { \
		npm install --prefix build/npm --no-save --no-audit --no-fund --ignore-scripts axe-core@$(AXE_VERSION) && \
		echo "$(AXE_SHA256)  $(AXE_SCRIPT)" | sha256sum --check --quiet; }

programs: deps
	cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build -j $(JOBS) --target $(PROGRAMS)

build: deps-test
	cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build -j $(JOBS)

build-asan: deps-test
	cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=ON
	cmake --build build-asan -j $(JOBS)

run: programs
	./build/selvatrix

run-mondoklar: programs
	./build/mondoklar

install: deps
	$(call install_missing,$(INSTALL_PACKAGES))
	cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build -j $(JOBS) --target $(PROGRAMS) man-pages
	$(INSTALL_SUDO) env DESTDIR='$(DESTDIR)' cmake --install build --prefix '$(PREFIX)'

# MAINTAINER="Name <mail>" names who builds the package for a school.
package: deps
	$(call install_missing,$(PACKAGE_PACKAGES))
	cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(if $(MAINTAINER),-DSELVATRIX_MAINTAINER='$(MAINTAINER)')
	cmake --build build -j $(JOBS) --target $(PROGRAMS) man-pages
	cd build && cpack -G DEB
	@echo "The package: $$(ls build/selvatrix_*.deb); install it with: sudo apt install ./$$(ls build/selvatrix_*.deb)"

# The C++ sources of the tree, build folders left out.
SOURCES = $(shell find . \( -path './build*' -o -path ./.git \) -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)

# Formats every source file with the repository's .clang-format.
format: deps-test
	clang-format -i $(SOURCES)

# Fails with the list of the files that are not formatted.
format-check: deps-test
	@unformatted=$$(for f in $(SOURCES); do clang-format --dry-run -Werror "$$f" >/dev/null 2>&1 || echo "$$f"; done); \
	if [ -n "$$unformatted" ]; then echo "Not formatted (make format formats them):"; echo "$$unformatted"; exit 1; fi

test: format-check build build-asan axe-core
	ctest --test-dir build --output-on-failure -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
		ctest --test-dir build-asan --output-on-failure -j $(JOBS)

# Each benchmark five times, reported as mean, median and spread.
BENCH_FLAGS := --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
bench: deps-test
	$(call install_missing,$(BENCH_PACKAGES))
	cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build -j $(JOBS) --target allocation_bench tool_bench web_bench
	./build/bench/allocation_bench $(BENCH_FLAGS)
	./build/bench/tool_bench $(BENCH_FLAGS)
	./build/bench/web_bench

# The drivers only, with AddressSanitizer and UndefinedBehaviorSanitizer, by clang.
fuzz: deps-test
	$(call install_missing,$(FUZZ_PACKAGES))
	cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DSANITIZE=ON -DFUZZ=ON
	cmake --build build-fuzz -j $(JOBS) --target journal_fuzz workbook_fuzz
	@echo "Run for example: build-fuzz/fuzz/workbook_fuzz -max_len=200000 -timeout=10 NEW_FOLDER fuzz/corpus/workbook"

clean:
	rm -rf build build-asan build-fuzz
