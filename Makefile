# SPDX-License-Identifier: GPL-3.0-or-later
# The whole set-up on a fresh machine is `make run` or `make test`.
# JOBS=2 builds with fewer compilers at once on a small machine; PREFIX is where `make install` puts it.
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
XVFB := xvfb-run -a -s "-screen 0 1280x800x24"

.PHONY: setup configure build run install package autopkgtest reproducible test steady bench bench-web debug asan clean references pot web serve

setup:
	@bash tools/setup

configure: setup
	@cmake --preset release >/dev/null

build: configure
	@cmake --build --preset release -j $(JOBS)

# Only the game itself, not the tests and benchmarks.
run: configure
	@cmake --build --preset release -j $(JOBS) --target casa-da-zuli
	./build/release/casa-da-zuli

# What is installed: the game, its launcher icon and its manual pages, nothing else.
INSTALLED := casa-da-zuli zuli_app_icon zuli_docs
install: configure
	@cmake --build --preset release -j $(JOBS) --target $(INSTALLED)
	cmake --install build/release --prefix $(PREFIX)

# The Debian package, built by dpkg-buildpackage from a copy of the sources (debian/):
# build/release/casa-da-zuli_<version>_<arch>.deb.
package: setup
	@DEB_BUILD_OPTIONS="parallel=$(JOBS)" bash tools/build_package.sh build/release/package build/release

# The package's own test (debian/tests) on this machine, with autopkgtest's null runner: it installs
# the package here (root needed) and leaves it installed.
autopkgtest: package
	autopkgtest build/release/casa-da-zuli_*.deb . -- null

# Two packages of the same sources built in two folders: the same bytes, or the differences shown.
reproducible: setup
	@bash tools/reproducible_package.sh build/reproducible

test: build
	ctest --preset release -j $(JOBS)

# The suite beside a CPU load on every core, then the capture run at 1, 2 and 8 renderer threads under
# it: all pass, and the captures are the same bytes as on a quiet machine.
steady: build
	bash tools/steady_check.sh

# The game for browsers in build/web/ (WebAssembly and WebGL 2): copy that folder to any static host.
web: setup
	@JOBS=$(JOBS) bash tools/web_build

# build/web/ on this machine only, at the address printed (service workers need http://localhost).
PORT ?= 8080
serve: web
	@echo "Casa da Zuli: http://localhost:$(PORT)/  (Ctrl+C stops)"
	@cd build/web && python3 -m http.server $(PORT) --bind 127.0.0.1

# After a deliberate change of look: a fresh capture run becomes the references that `make test`
# compares the captures with (tests/reference/, small PNGs to commit).
references: build
	@rm -f build/release/verificacao/*.png
	$(XVFB) ./build/release/casa-da-zuli --screenshots --output-dir build/release/verificacao
	./build/release/tests/selfcheck/zuli-capture-compare references build/release/verificacao tests/reference

# Each area has its own benchmark program; they print their figures.
bench: build
	@found=0; for b in build/release/bench/*/zuli-bench-*; do \
	  [ -x "$$b" ] || continue; found=1; echo "== $$b"; $(XVFB) "$$b" || exit 1; done; \
	  [ $$found -eq 1 ] || echo "no benchmarks built"

# The browser build's figures in headless Chromium, beside the desktop benchmark's when it is built.
bench-web: web
	node bench/web/web_bench.js build/web

asan: setup
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

clean:
	rm -rf build

# After changing the game's texts: the catalogs' template made again from the sources, and each
# language's catalog brought up to it (new texts arrive untranslated, changed ones marked fuzzy).
pot: setup
	bash tools/extract_texts.sh po/casa-da-zuli.pot
	@for lang in $$(cat po/LINGUAS); do \
	  msgmerge --quiet --update --backup=none --previous po/$$lang.po po/casa-da-zuli.pot || exit 1; done
