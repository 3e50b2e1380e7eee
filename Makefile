# The two commands of the README: `make run` and `make test`.
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
RUN_DIR    ?= run
# The project's own builds stop at a warning; `make install` and `make package` do not.
DEVELOPER  = -DTRIMENSA_WERROR=ON

.PHONY: all deps runtime-deps build program build-asan run test check-format test-normal test-asan clean web serve-web

all: build

deps:
	@tools/install-deps.sh

# Only what building the program needs: the compiler, CMake and the run-time libraries' -dev
# packages (no test, benchmark or fuzzing tools).
runtime-deps:
	@tools/install-deps.sh --runtime

# Everything: the program, its tests and benchmarks.
build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(DEVELOPER) -DTRIMENSA_TESTS=ON \
		-DTRIMENSA_BENCH=ON
	cmake --build $(BUILD) -j$(JOBS)

# The program alone (with its helper program and its front ends' modules), for `make run`: in
# the same build folder as `make build`, so that `make test` after it builds only the rest. A
# fresh folder is configured without the tests and benchmarks (their packages are not needed
# yet); one that `make build` configured keeps them.
program: runtime-deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(DEVELOPER) \
		$(if $(wildcard $(BUILD)/CMakeCache.txt),,-DTRIMENSA_TESTS=OFF -DTRIMENSA_BENCH=OFF)
	cmake --build $(BUILD) -j$(JOBS) --target trimensa

# The benchmarks are left out here: they are measured in a Release build, and compiling them
# twice would only lengthen the test run.
build-asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DTRIMENSA_SANITIZE=ON -DTRIMENSA_BENCH=OFF \
		$(DEVELOPER)
	cmake --build $(ASAN_BUILD) -j$(JOBS)

# Runs the program in a folder of its own, where saved figures stay between runs.
run: program
	@tools/prepare-run-dir.sh $(RUN_DIR)
	cd $(RUN_DIR) && ../$(BUILD)/app/trimensa

test: check-format test-normal test-asan

check-format: deps
	tools/check-format.sh

# The page's browser test runs in the plain build, on the page that `make web` builds.
test-normal: build web
	ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS)

test-asan: build-asan
	ctest --test-dir $(ASAN_BUILD) --output-on-failure -j$(JOBS)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(WEB_BUILD)

# The page: the program compiled to WebAssembly by Debian's emscripten, built in $(WEB_BUILD)/;
# the static site is $(WEB_BUILD)/site/, the only folder served. The fonts are embedded by
# the fontgen of the native build, whose layercheck checks the floors' includes and whose
# program draws the page's icons from its own view, as it draws the desktop's. emscripten's
# optimiser needs Debian's acorn module, which a node that is not Debian's own finds through
# NODE_PATH.
WEB_BUILD ?= build-web
WEB_PORT  ?= 8080
export NODE_PATH := $(if $(NODE_PATH),$(NODE_PATH):)/usr/share/nodejs
web: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(DEVELOPER)
	cmake --build $(BUILD) -j$(JOBS) --target fontgen layercheck trimensa
	emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release $(DEVELOPER) \
		-DTRIMENSA_FONTGEN=$(abspath $(BUILD))/tools/fontgen \
		-DTRIMENSA_PROGRAM=$(abspath $(BUILD))/app/trimensa \
		-DTRIMENSA_LAYERCHECK=$(abspath $(BUILD))/tools/layercheck
	cmake --build $(WEB_BUILD) -j$(JOBS)

serve-web: web
	@echo "TRIMENSA is served on http://127.0.0.1:$(WEB_PORT)/ (Ctrl-C stops it)"
	python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory $(WEB_BUILD)/site

# Fuzzers (clang's libFuzzer): each runs FUZZ_SECONDS on its committed corpus.
FUZZ_BUILD   ?= build-fuzz
FUZZ_SECONDS ?= 60
.PHONY: fuzz soak
fuzz: deps
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DTRIMENSA_FUZZ=ON \
		$(DEVELOPER)
	cmake --build $(FUZZ_BUILD) -j$(JOBS)
	@tools/run-fuzzers.sh $(FUZZ_BUILD)/fuzz $(FUZZ_SECONDS)

# The long random soak under the sanitizers: 100 000 keys (SOAK_KEYS), seed SOAK_SEED.
SOAK_KEYS ?= 100000
SOAK_SEED ?= 1
soak: build-asan
	$(ASAN_BUILD)/tests/trimensa_soak --seed $(SOAK_SEED) --keys $(SOAK_KEYS)

# Installs into PREFIX (default /usr/local): the program, its manual page, help files and samples,
# its launcher, file type, thumbnailer, icons, AppStream metadata and bash completion.
# Both configure the program alone, without tests and benchmarks; looking for GoogleTest, Google
# Benchmark or Python is refused, so that a machine with only the run-time libraries builds it.
# A warning does not stop them. CMAKE_FLAGS passes more to CMake, e.g.
# `make install PREFIX=$HOME/.local CMAKE_FLAGS=-DTRIMENSA_WITH_SDL=OFF`.
PREFIX ?= /usr/local
CMAKE_FLAGS ?=
PROGRAM_ONLY = --no-warn-unused-cli -DCMAKE_BUILD_TYPE=Release -DTRIMENSA_TESTS=OFF -DTRIMENSA_BENCH=OFF \
	-DTRIMENSA_WERROR=OFF -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
	-DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON -DCMAKE_DISABLE_FIND_PACKAGE_Python3=ON
.PHONY: install package
install: runtime-deps
	cmake -S . -B build-install $(PROGRAM_ONLY) -DCMAKE_INSTALL_PREFIX=$(PREFIX) $(CMAKE_FLAGS)
	cmake --build build-install -j$(JOBS) --target trimensa trimensa_icons trimensa_docs
	cmake --install build-install

# A Debian package built with CPack, installed under /usr; `make lintian` checks it (no error).
package: runtime-deps
	cmake -S . -B build-package $(PROGRAM_ONLY) -DCMAKE_INSTALL_PREFIX=/usr $(CMAKE_FLAGS)
	cmake --build build-package -j$(JOBS) --target trimensa trimensa_icons trimensa_docs
	cd build-package && cpack -G DEB

.PHONY: lintian
lintian: package
	lintian --fail-on error --info build-package/trimensa_*_amd64.deb

# Benchmarks of the redraw against the floors and the peers (a Release build; not part of CI),
# then the same redraw inside the page in headless Chromium, as a ratio to the native one of this
# run: the page's benchmark built with each candidate optimisation (the page's own first), in a
# build of its own each, build-web-bench-NAME/, each page with its span floor beside the redraw.
# Between them the span floor and the redraw built by clang (the page's compiler) natively, in
# build-bench-clang/, timed by turns with GCC's.
WEB_OPTIMISE_CANDIDATES = O3-simd128-plus:-O3 -msimd128 -mbulk-memory -mnontrapping-fptoint -msign-ext,O3-simd128:-O3 -msimd128,O2-simd128:-O2 -msimd128,O2:-O2,O3:-O3
.PHONY: bench
bench: deps web
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release $(DEVELOPER)
	cmake --build build-bench -j$(JOBS) --target trimensa_bench
	build-bench/bench/trimensa_bench | tee build-bench/bench-output.txt
	cmake -S . -B build-bench-clang -DCMAKE_BUILD_TYPE=Release $(DEVELOPER) -DTRIMENSA_TESTS=OFF \
		-DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang >/dev/null
	cmake --build build-bench-clang -j$(JOBS) --target trimensa_bench >/dev/null
	/usr/bin/python3 bench/compilers.py build-bench/bench/trimensa_bench \
		build-bench-clang/bench/trimensa_bench
	@candidates='$(WEB_OPTIMISE_CANDIDATES)'; builds=; IFS=,; for candidate in $$candidates; do \
		name=$${candidate%%:*}; flags=$${candidate#*:}; dir=build-web-bench-$$name; \
		emcmake cmake -S . -B $$dir -DCMAKE_BUILD_TYPE=Release $(DEVELOPER) \
			"-DTRIMENSA_WEB_OPTIMISE=$$flags" \
			-DTRIMENSA_FONTGEN=$(abspath $(BUILD))/tools/fontgen \
			-DTRIMENSA_PROGRAM=$(abspath $(BUILD))/app/trimensa \
			-DTRIMENSA_LAYERCHECK=$(abspath $(BUILD))/tools/layercheck >/dev/null || exit 1; \
		cmake --build $$dir -j$(JOBS) --target trimensa_page_bench >/dev/null || exit 1; \
		builds="$$builds $$name=$$dir"; \
	done; unset IFS; TRIMENSA_PROGRAM=$(abspath $(BUILD))/app/trimensa \
		/usr/bin/python3 bench/page_bench.py build-bench/bench-output.txt \
		$(WEB_BUILD)/site $$builds
