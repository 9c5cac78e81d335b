# The two everyday commands: `make run` (PROGRAM=zsqr by default) and
# `make test`. Both first make sure the Debian packages are installed: `make
# run` alone only those that building and running a program needs. A build
# tree is configured once; after that its build notices changes to the CMake
# files by itself, so only a change of the presets configures again.

PROGRAM ?= zsqr

# `make run` on its own asks for fewer packages than every other goal.
ENSURE_PACKAGES := $(if $(filter-out run,$(MAKECMDGOALS)),packages,$(if $(MAKECMDGOALS),run-packages,packages))

.PHONY: all packages run-packages known-program build run test test-sanitize test-tsan hardening install package verify verify-web verify-cross verify-integer fuzz bench bench-tables web bench-web clean

all: build

packages:
	@./tools/ensure-packages

run-packages: known-program
	@./tools/ensure-packages --run

# The programs of programs/CMakeLists.txt, and explore.
RUNNABLE = $(shell sed -n '/^set.FIXFRACTALS_PROGRAMS$$/,/CACHE/s/^ *\([a-z0-9]*\)$$/\1/p' programs/CMakeLists.txt) explore

known-program:
	@case " $(RUNNABLE) " in *" $(PROGRAM) "*) ;; *) \
	    echo "make run: there is no program '$(PROGRAM)'; PROGRAM is one of: $(RUNNABLE)" >&2; exit 2;; esac

build/%/build.ninja: CMakePresets.json | $(ENSURE_PACKAGES)
	cmake --preset $*
	@touch $@

build: build/default/build.ninja
	cmake --build --preset default

# Builds only the program it runs.
run: known-program build/default/build.ninja
	cmake --build --preset default --target $(PROGRAM)
	./build/default/bin/$(PROGRAM)

# A tree that `make run` configured lacks the browser tests' tools, which
# `make packages` has now installed: the tree is configured again to find them.
test: packages
	@if grep -qs '^FIXFRACTALS_\(EMXX\|CHROMIUM\|PAKO\):FILEPATH=.*NOTFOUND' build/default/CMakeCache.txt \
	    && command -v em++ > /dev/null && command -v chromium > /dev/null; then cmake --preset default; fi
	@$(MAKE) --no-print-directory build
	ctest --preset default

# Every fixed-point function against its straightforward form on all 2^32
# inputs (about a quarter of an hour on 15 cores), the complex ones and the
# renderer's fused quadratic steps on 10^8 seeded cases, and every lane
# function in each lane set the processor has (FIXFRACTALS_LANES narrows
# them) against the library's, at the lowest priority. VERIFY_ARGS narrows
# it, such as VERIFY_ARGS="--threads=8 FixSqrt complex steps lanes".
VERIFY_ARGS ?=

verify: build
	nice -n 19 ./build/default/bin/VerifyFixMath $(VERIFY_ARGS)

# The same comparison compiled to WebAssembly with threads (build/web-verify/)
# and run under node, so that the library as the web page's compiler builds it,
# its WebAssembly lanes included, is checked too. Node is kept from fetching the
# module's .wasm, which this emscripten's loader would ask it to by file path.
verify-web: packages
	@command -v em++ > /dev/null || { echo "make verify-web needs emscripten: sudo apt-get install -y emscripten node-acorn" >&2; exit 1; }
	./tools/emscripten-cache build/emscripten-cache
	cmake --preset web-verify
	cmake --build --preset web-verify
	nice -n 19 node --no-experimental-fetch build/web-verify/bin/VerifyFixMath.js $(VERIFY_ARGS)

# The library cross-built for other processors (build/cross-TARGET/) and run
# under qemu-user or wine: VerifyFixMath with VERIFY_CROSS_ARGS (full by
# default; such as VERIFY_CROSS_ARGS="--stride=997 --cases=1000000") and the
# eleven pictures against their checksums, one line per target. The cross
# compilers, qemu-user, qemu-system-arm and wine are installed as needed.
# The targets are aarch64 armhf i686 s390x windows, and aarch64-full (the
# whole project against Debian's arm64 libraries, and snapshot's eleven
# pictures) where those libraries are installed. VERIFY_TARGETS names some,
# such as VERIFY_TARGETS="aarch64 i686" or VERIFY_TARGETS=aarch64-full, which
# installs them; and cortex-m3, only when named: no floating-point unit and
# no operating system, both checks on one emulated core under
# qemu-system-arm's MPS2 AN385 board (give it a stride: the whole sweep
# takes about 14 hours), and the check that the pictures' objects need no
# floating point.
VERIFY_TARGETS ?=
VERIFY_CROSS_ARGS ?=

verify-cross:
	VERIFY_CROSS_ARGS="$(VERIFY_CROSS_ARGS)" nice -n 19 ./tools/verify-cross $(VERIFY_TARGETS)

# FixMath and CxMath built on their own with -mgeneral-regs-only, for x86-64
# and for 64-bit ARM (build/integer-TARGET/): the compiler refuses any
# floating-point or vector register, and the archives must need no
# mathematical function of the C library. One line per target.
verify-integer:
	nice -n 19 ./tools/verify-integer

# The view-line parser, then snapshot's and explore's command-line parsers,
# under libFuzzer with clang (installed here if missing), FUZZ_SECONDS in all:
# each is given half less a second, which its start and end take. New inputs
# they find go to build/fuzz/corpus and
# build/fuzz/command-lines, beside the seeds in tests/fuzz/view-lines and
# tests/fuzz/command-lines; a failing input is left in build/fuzz/.
FUZZ_SECONDS ?= 600
FUZZ_HALF = $(shell echo $$(( $(FUZZ_SECONDS) / 2 > 1 ? $(FUZZ_SECONDS) / 2 - 1 : 1 )))

fuzz:
	@./tools/ensure-packages clang-14 libclang-rt-14-dev
	cmake --preset fuzz
	cmake --build --preset fuzz
	mkdir -p build/fuzz/corpus build/fuzz/command-lines
	./build/fuzz/bin/ViewLineFuzz -max_total_time=$(FUZZ_HALF) -print_final_stats=1 -artifact_prefix=build/fuzz/ build/fuzz/corpus tests/fuzz/view-lines
	./build/fuzz/bin/CommandLineFuzz -max_total_time=$(FUZZ_HALF) -print_final_stats=1 -artifact_prefix=build/fuzz/ build/fuzz/command-lines tests/fuzz/command-lines

test-sanitize: build/sanitize/build.ninja
	cmake --build --preset sanitize
	ctest --preset sanitize

# The viewer, the programs, explore and their window tests, and the parallel
# drawing of snapshot and explore, under ThreadSanitizer (the program's thread
# and the window's share the machine state).
test-tsan: build/tsan/build.ninja
	cmake --build --preset tsan
	ctest --preset tsan

# Everything built with the compiler and linker flags Debian's packages are
# built with (dpkg-buildflags: -D_FORTIFY_SOURCE=2, the stack protector,
# RELRO), warnings as errors, into build/hardening/.
DEB_FLAGS = CXXFLAGS="$$(dpkg-buildflags --get CXXFLAGS) $$(dpkg-buildflags --get CPPFLAGS)" LDFLAGS="$$(dpkg-buildflags --get LDFLAGS)"

hardening: packages
	$(DEB_FLAGS) cmake --preset default -B build/hardening
	cmake --build build/hardening

# Everything installed under PREFIX (/usr/local unless given): the programs
# and tools, their man pages, desktop entry, icon, metadata, completion and
# documents, and the library.
PREFIX ?= /usr/local

install: build
	cmake --install build/default --prefix $(PREFIX)

# The Debian packages (build/package/*.deb): the programs and tools in
# fixfractals, the shared libraries in libfixfractals-fixmath2, and the
# headers, archives, CMake package and pkg-config file in
# libfixfractals-fixmath-dev; built with dpkg-buildflags' flags and checked
# by lintian.
package: packages
	$(DEB_FLAGS) cmake --preset package
	cmake --build --preset package
	cd build/package && cpack
	lintian --fail-on error build/package/*.deb

# Every picture and elementary function beside its double-precision
# counterpart, then the ratio tables of the medians, at the lowest priority;
# the repetitions of all benchmarks are interleaved in random order so that
# ours and double meet the same load. BENCH_ARGS adds Google Benchmark
# options, such as --benchmark_filter=draw/zsqr, and may override those of
# BENCH_REPETITIONS.
BENCH_REPETITIONS ?= --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
BENCH_ARGS ?=

bench: build
	nice -n 19 ./build/default/bin/bench $(BENCH_REPETITIONS) $(BENCH_ARGS)

# The pictures' and the functions' tables of docs/performance.md, rewritten
# from bench's own output; the rest of the page stays as it is.
bench-tables: build
	nice -n 19 ./build/default/bin/bench $(BENCH_REPETITIONS) --benchmark_filter='^(draw|fn)/' --benchmark_display_aggregates_only=true $(BENCH_ARGS) > build/bench-tables.txt
	./tools/bench-tables build/bench-tables.txt docs/performance.md

# The programs on a web page, compiled to WebAssembly, into build/web/; serve
# that directory with any static file server. PAGE_URL=https://…/ names the
# address it is published at, for the preview of a shared link (kept in the
# build's cache until given again).
web: packages
	@command -v em++ > /dev/null || { echo "make web needs emscripten: sudo apt-get install -y emscripten node-acorn" >&2; exit 1; }
	./tools/emscripten-cache build/emscripten-cache
	cmake --preset web $(if $(PAGE_URL),'-DFIXFRACTALS_PAGE_URL=$(PAGE_URL)')
	cmake --build --preset web

# Each drawing in headless Chromium beside the same drawing compiled natively,
# then their ratios (built where the browser tests are).
bench-web: build
	nice -n 19 ./build/default/bin/bench_web $(BENCH_REPETITIONS) $(BENCH_ARGS)
	nice -n 19 ./build/default/bin/bench_web_views $(BENCH_REPETITIONS) $(BENCH_ARGS)

clean:
	rm -rf build
