# make run: build and start SELVA-TRIX; make run-mondoklar: MONDO-KLAR. make test: both builds, all tests. make bench: benchmarks.
PACKAGES := cmake ninja-build g++ make pkg-config libgtest-dev libgmock-dev libncurses-dev libbenchmark-dev tmux ncurses-term \
	libcsv-dev libxlsxwriter-dev libcli11-dev liblemon-dev unzip libcairo2-dev fonts-dejavu-core poppler-utils
JOBS ?= $(shell nproc)
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: all deps build build-asan run run-mondoklar test bench clean

all: build

deps:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
		echo "Installing missing packages: $$missing"; \
		$(SUDO) apt-get update && $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y $$missing; \
	fi

build: deps
	cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build -j $(JOBS)

build-asan: deps
	cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=ON
	cmake --build build-asan -j $(JOBS)

run: build
	./build/selvatrix

run-mondoklar: build
	./build/mondoklar

test: build build-asan
	ctest --test-dir build --output-on-failure -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
		ctest --test-dir build-asan --output-on-failure -j $(JOBS)

bench: build
	./build/bench/allocation_bench
	./build/bench/tool_bench

clean:
	rm -rf build build-asan
