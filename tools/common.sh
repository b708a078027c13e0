# Shared by ./play, ./edit, ./test, ./web and tools/fuzz.sh: make sure the tools are there, then
# build.
# shellcheck shell=bash

TARNWICK_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# Another build folder (a second compiler, the sanitizers) can be given with TARNWICK_BUILD.
TARNWICK_BUILD=${TARNWICK_BUILD:-$TARNWICK_ROOT/build}

# Debian packages the programs' build needs (console-data: the window's fonts); the tests also
# need GoogleTest, tmux, man and the desktop entry's validator, the window's tests an X server of
# their own and tools to drive and photograph it, the benchmarks Google Benchmark, and the
# package's tests Debian's package checker, the metadata's validator and a reader of the
# machine-readable copyright file.
TARNWICK_BUILD_PACKAGES=(cmake g++ ninja-build pkg-config libncurses-dev libsdl2-dev zlib1g-dev console-data)
TARNWICK_TEST_PACKAGES=(libgtest-dev libgmock-dev tmux man-db desktop-file-utils libbenchmark-dev xvfb xdotool imagemagick
  lintian appstream python3-debian)
# The sanitizer build and the fuzz harnesses (tools/fuzz.sh): clang with its runtimes.
TARNWICK_SANITIZER_PACKAGES=(clang libclang-rt-14-dev)
# The browser's page (./web) needs Debian's emscripten, and python3 for its server; its tests and
# benchmark Debian's chromium and Firefox ESR, driven from Node with puppeteer-core, which npm
# installs. A node that came with its own npm (not Debian's) needs no npm package.
TARNWICK_WEB_PACKAGES=(emscripten python3)
TARNWICK_WEB_TEST_PACKAGES=(chromium firefox-esr nodejs)
command -v npm >/dev/null 2>&1 || TARNWICK_WEB_TEST_PACKAGES+=(npm)
# The page's build folder, beside the native one.
TARNWICK_WEB_BUILD=${TARNWICK_WEB_BUILD:-$TARNWICK_BUILD-web}

tarnwick_missing_packages() {
  local missing=() package
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$package")
    fi
  done
  echo "${missing[@]}"
}

# Installs the given packages when they are missing: with apt-get as root, otherwise it says
# what to run and stops.
tarnwick_ensure_packages() {
  if ! command -v dpkg-query >/dev/null 2>&1; then
    for tool in cmake g++ pkg-config; do
      command -v "$tool" >/dev/null 2>&1 || {
        echo "Tarnwick needs $tool, CMake 3.25+, ncursesw and SDL2 development files;" >&2
        echo "its tests also GoogleTest, Google Benchmark and tmux." >&2
        exit 1
      }
    done
    return 0
  fi
  local missing
  missing=$(tarnwick_missing_packages "$@")
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null 2>&1; then
    echo "Installing: $missing"
    export DEBIAN_FRONTEND=noninteractive
    # shellcheck disable=SC2086
    { apt-get update -q && apt-get install -y -q --no-install-recommends $missing; } >&2 || {
      echo "Could not install: $missing" >&2
      exit 1
    }
  else
    echo "Tarnwick needs these packages first:" >&2
    echo "  sudo apt-get install $missing" >&2
    exit 1
  fi
}

# The build flavour, one of CMakePresets.json's configure presets: dev for ./play, ./edit and
# ./test, asan for tools/fuzz.sh; the build folder is TARNWICK_BUILD's all the same. Further cmake
# arguments for a new build folder can be given in TARNWICK_CMAKE_ARGS.
TARNWICK_PRESET=${TARNWICK_PRESET:-dev}
TARNWICK_CMAKE_ARGS=("${TARNWICK_CMAKE_ARGS[@]}")

# Without Ninja, the presets' generator, a build goes with the default one.
tarnwick_generator() {
  command -v ninja >/dev/null 2>&1 || echo "-GUnix Makefiles"
}

# Configures the build folder with the preset when it has no build system yet, or was made before
# the presets. With "tests" first, it also configures again a folder that was made before
# GoogleTest or Google Benchmark was installed, so that the tests are built.
tarnwick_configure() {
  local cache=$TARNWICK_BUILD/CMakeCache.txt generator
  if { [ -f "$TARNWICK_BUILD/build.ninja" ] || [ -f "$TARNWICK_BUILD/Makefile" ]; } &&
    grep -q '^TARNWICK_WERROR:' "$cache" 2>/dev/null; then
    [ "${1:-}" = tests ] || return 0
    grep -qx 'TARNWICK_TEST_TOOLS:INTERNAL=ON' "$cache" 2>/dev/null && return 0
    cmake "$TARNWICK_BUILD"
    return
  fi
  generator=$(tarnwick_generator)
  cmake -S "$TARNWICK_ROOT" --preset "$TARNWICK_PRESET" -B "$TARNWICK_BUILD" \
    ${generator:+"$generator"} "${TARNWICK_CMAKE_ARGS[@]}"
}

# The build's log, removed however the build ends, Ctrl-C included.
tarnwick_remove_log_on_exit() {
  trap 'rm -f "$TARNWICK_LOG"' EXIT
  trap 'rm -f "$TARNWICK_LOG"; exit 130' INT
  trap 'rm -f "$TARNWICK_LOG"; exit 143' TERM
  trap 'rm -f "$TARNWICK_LOG"; exit 129' HUP
}

tarnwick_fail() {
  cat "$TARNWICK_LOG" >&2
  echo "$1" >&2
  exit 1
}

# tarnwick_build [tests] [target...]: configures when needed and builds the targets (everything
# when none is given); only what is stale is rebuilt. With TARNWICK_QUIET set, the build's output
# is shown only when it fails.
tarnwick_build() {
  local configure_for=
  if [ "${1:-}" = tests ]; then
    configure_for=tests
    shift
  fi
  local build=(cmake --build "$TARNWICK_BUILD" --parallel "$(nproc)")
  [ $# -gt 0 ] && build+=(--target "$@")
  TARNWICK_LOG=$(mktemp)
  tarnwick_remove_log_on_exit
  if [ -n "${TARNWICK_QUIET:-}" ] && [ ! -f "$TARNWICK_BUILD/CMakeCache.txt" ]; then
    echo "Building Tarnwick (first run, this takes a few seconds)..."
  fi
  tarnwick_configure "$configure_for" >"$TARNWICK_LOG" 2>&1 || tarnwick_fail "cmake failed"
  if [ -n "${TARNWICK_QUIET:-}" ]; then
    "${build[@]}" >"$TARNWICK_LOG" 2>&1 || tarnwick_fail "build failed"
  else
    # Keep going after an error, so that one run shows them all.
    if [ -f "$TARNWICK_BUILD/build.ninja" ]; then build+=(-- -k 0); else build+=(-- -k); fi
    "${build[@]}" || { : >"$TARNWICK_LOG"; tarnwick_fail "build failed"; }
  fi
  rm -f "$TARNWICK_LOG"
  trap - EXIT INT TERM HUP
}

# tarnwick_build_web: the browser's page in $TARNWICK_WEB_BUILD/page, after the native build's
# pack_fonts, which converts the console fonts for it; only what is stale is rebuilt.
tarnwick_build_web() {
  TARNWICK_QUIET=1 tarnwick_build pack_fonts
  # emcc's JavaScript optimiser needs Debian's node modules (acorn), which a node that is not
  # Debian's own finds only through NODE_PATH.
  export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
  local generator
  generator=$(tarnwick_generator)
  if [ ! -f "$TARNWICK_WEB_BUILD/build.ninja" ] && [ ! -f "$TARNWICK_WEB_BUILD/Makefile" ]; then
    # The preset's toolchain file finds the emscripten whose emcc is on PATH.
    cmake -S "$TARNWICK_ROOT" --preset web -B "$TARNWICK_WEB_BUILD" \
      ${generator:+"$generator"} -DTARNWICK_PACK_FONTS="$TARNWICK_BUILD/programs/pack_fonts" ||
      { echo "cmake failed for the browser's page" >&2; exit 1; }
  fi
  cmake --build "$TARNWICK_WEB_BUILD" --parallel "$(nproc)" ||
    { echo "the browser's page failed to build" >&2; exit 1; }
}

# tarnwick_name_page: the page that tarnwick_build_web made becomes the one the native build
# installs (TARNWICK_PAGE_DIR), and so the one its package holds.
tarnwick_name_page() {
  local page=$TARNWICK_WEB_BUILD/page
  grep -qxF "TARNWICK_PAGE_DIR:PATH=$page" "$TARNWICK_BUILD/CMakeCache.txt" && return 0
  cmake -DTARNWICK_PAGE_DIR="$page" "$TARNWICK_BUILD" >/dev/null ||
    { echo "cmake failed to name the page $page" >&2; exit 1; }
}

# The Debian package of the build, made afresh in $TARNWICK_PACKAGE_DIR, where the package's tests
# look for it.
TARNWICK_PACKAGE_DIR=$TARNWICK_BUILD/package
tarnwick_build_package() {
  local log=$TARNWICK_BUILD/cpack.log
  rm -rf "$TARNWICK_PACKAGE_DIR"
  (cd "$TARNWICK_BUILD" && cpack -G DEB -B "$TARNWICK_PACKAGE_DIR") >"$log" 2>&1 ||
    { cat "$log" >&2; echo "cpack failed" >&2; exit 1; }
}

# puppeteer-core for the browser's tests and benchmark, from the committed lock file, when it is
# missing or older than the lock file.
tarnwick_install_web_tools() {
  local folder=$TARNWICK_ROOT/tests/e2e/web
  if [ -f "$folder/node_modules/.package-lock.json" ] &&
    [ ! "$folder/package-lock.json" -nt "$folder/node_modules/.package-lock.json" ]; then
    return 0
  fi
  (cd "$folder" && npm ci --no-audit --no-fund --loglevel=error) ||
    { echo "npm ci failed in $folder" >&2; exit 1; }
}

# tarnwick_serve_page FOLDER PORT: serves the folder on 127.0.0.1 only (port 0: a free one) and
# prints its address.
tarnwick_serve_page() {
  exec python3 "$TARNWICK_ROOT/programs/web/serve.py" "$1" "$2"
}
