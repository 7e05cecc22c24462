# The two commands a new user needs: `make play` and `make test`.
# Everything else is set-up they run on their own.

BUILD      ?= build
BUILD_SAN  ?= build-san
BUILD_FUZZ ?= build-fuzz
BUILD_WEB  ?= build-web
PORT       ?= 8080
FUZZ_SECONDS ?= 30
JOBS       ?= $(shell nproc)
GENERATOR  := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")

DEB_PACKAGES := libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libcairo2-dev \
  nlohmann-json3-dev libpugixml-dev libstb-dev libespeak-ng-dev lame sox xvfb \
  festival festvox-us-slt-hts festvox-italp16k festvox-ca-ona-hts mpg123 \
  libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev cmake ninja-build g++ clang pkg-config dpkg-dev python3

PREFIX     ?= /usr/local

.PHONY: deps build build-san play test fuzz bench clean web web-build web-test install deb gallery

deps:
	@scripts/deps.sh $(DEB_PACKAGES)

# Configuring again is quick once a folder exists; it keeps the folders
# right when CMake files change.
build: deps
	@test -f $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

build-san: deps
	@test -f $(BUILD_SAN)/CMakeCache.txt || cmake -S . -B $(BUILD_SAN) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DPIPFRUIT_SANITIZE=ON
	cmake --build $(BUILD_SAN) -j $(JOBS)

play: build
	@scripts/play.sh $(BUILD)

test: build build-san
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(BUILD_SAN) && ctest --output-on-failure -j $(JOBS)
	$(MAKE) web-test

# Every reader of outside input under libFuzzer (clang), FUZZ_SECONDS each,
# seeded with the test data and the asset pack of $(BUILD).
fuzz: deps
	@test -f $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS) --target pipfruit_assets pipfruit_screen_listing
	@test -f $(BUILD_FUZZ)/CMakeCache.txt || cmake -S . -B $(BUILD_FUZZ) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DPIPFRUIT_FUZZ=ON
	cmake --build $(BUILD_FUZZ) -j $(JOBS) --target pipfruit_fuzzers
	fuzz/run.sh $(BUILD_FUZZ) $(FUZZ_SECONDS) $(BUILD)/pack

bench: build
	$(BUILD)/bench/pipfruit_bench

# The browser version into $(BUILD_WEB)/site (the pack from $(BUILD)), served
# on 127.0.0.1:$(PORT).
web: web-build
	@node tests/web/serve.mjs $(BUILD_WEB)/site $(PORT)

web-build: deps
	@test -f $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS) --target pipfruit_assets pipfruit_screen_listing
	@scripts/web-deps.sh $(abspath $(BUILD_WEB))/third_party tests/web
	@test -f $(BUILD_WEB)/CMakeCache.txt || NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(BUILD_WEB) $(GENERATOR) \
	  -DCMAKE_BUILD_TYPE=Release -DPIPFRUIT_THIRD_PARTY=$(abspath $(BUILD_WEB))/third_party \
	  -DPIPFRUIT_NATIVE_PACK=$(abspath $(BUILD))/pack -DPIPFRUIT_SCREEN_FILES=$(abspath $(BUILD))/screen-files.tsv >/dev/null
	NODE_PATH=/usr/share/nodejs cmake --build $(BUILD_WEB) -j $(JOBS)

# The browser tests: headless Chromium with a touch screen against the site,
# and frames of the page set beside the native game's screenshots.
web-test: build web-build
	cd tests/web && node --test --test-concurrency=1 *.test.mjs

# The README's pictures: the game photographs itself headless at 1280x720
# (scripts/gallery.py), again whenever the pack or the program changes.
GALLERY := docs/gallery
gallery: build
	@$(MAKE) --no-print-directory $(GALLERY)/home.png

$(GALLERY)/home.png: $(BUILD)/assets/pack.stamp $(BUILD)/host/pipfruit scripts/gallery.py
	scripts/gallery.py $(BUILD)/host/pipfruit $(GALLERY)

# The program, its pack, desktop entry, icons and AppStream metadata under
# $(PREFIX) (sudo for a system prefix); `make deb` makes a Debian package.
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

deb: build
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(BUILD_SAN) $(BUILD_FUZZ) $(BUILD_WEB)
