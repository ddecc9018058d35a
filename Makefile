# The whole set-up on a fresh machine is `make run` or `make test`.
JOBS ?= $(shell nproc)
XVFB := xvfb-run -a -s "-screen 0 1280x800x24"

.PHONY: setup build run test bench debug asan clean

setup:
	@bash tools/setup

build: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

run: build
	./build/release/casa-da-zuli

test: build
	ctest --preset release -j $(JOBS)

# Each area has its own benchmark program; they print their figures.
bench: build
	@found=0; for b in build/release/bench/*/zuli-bench-*; do \
	  [ -x "$$b" ] || continue; found=1; echo "== $$b"; $(XVFB) "$$b" || exit 1; done; \
	  [ $$found -eq 1 ] || echo "no benchmarks built"

asan: setup
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

clean:
	rm -rf build
