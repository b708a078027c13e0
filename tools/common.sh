# Shared by ./play, ./edit and ./test: make sure the tools are there, then build.
# shellcheck shell=bash

TARNWICK_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# Another build folder (a second compiler, the sanitizers) can be given with TARNWICK_BUILD.
TARNWICK_BUILD=${TARNWICK_BUILD:-$TARNWICK_ROOT/build}

# Debian packages the build needs; the tests also need tmux, and the benchmarks Google Benchmark.
TARNWICK_BUILD_PACKAGES=(cmake g++ ninja-build pkg-config libgtest-dev libgmock-dev libncurses-dev libsdl2-dev)
TARNWICK_TEST_PACKAGES=(tmux libbenchmark-dev)
# The sanitizer build and the fuzz harnesses (tools/fuzz.sh): clang with its runtimes.
TARNWICK_SANITIZER_PACKAGES=(clang libclang-rt-14-dev)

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
        echo "Tarnwick needs $tool, CMake 3.20+, GoogleTest, ncursesw and SDL2 development files." >&2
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

# Configures (once, with any extra cmake arguments given) and builds; ninja rebuilds only what is
# stale. With TARNWICK_QUIET set, the build's output is shown only when it fails.
tarnwick_build() {
  local log
  log=$(mktemp)
  if [ ! -f "$TARNWICK_BUILD/build.ninja" ]; then
    [ -n "${TARNWICK_QUIET:-}" ] && echo "Building Tarnwick (first run, this takes a minute)..."
    cmake -S "$TARNWICK_ROOT" -B "$TARNWICK_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >"$log" 2>&1 ||
      { cat "$log" >&2; rm -f "$log"; echo "cmake failed" >&2; exit 1; }
  fi
  if [ -n "${TARNWICK_QUIET:-}" ]; then
    cmake --build "$TARNWICK_BUILD" >"$log" 2>&1 || { cat "$log" >&2; rm -f "$log"; echo "build failed" >&2; exit 1; }
  else
    cmake --build "$TARNWICK_BUILD" -- -k 0 || { rm -f "$log"; echo "build failed" >&2; exit 1; }
  fi
  rm -f "$log"
}

# The player's own game folder, where the game runs and writes Config.dat and temp.dat. It is
# made from data/ on the first run; later runs add shipped files that are new or missing, bring
# shipped files the player never changed up to date, and never touch a file the player changed.
# .shipped in the folder remembers the checksum of every shipped file as it was last copied.
TARNWICK_HOME=${TARNWICK_HOME:-${XDG_DATA_HOME:-${HOME:?}/.local/share}/tarnwick}

tarnwick_checksum() {
  cksum <"$1" | cut -d' ' -f1,2
}

# The checksum recorded for a shipped file, or nothing.
tarnwick_recorded_checksum() {
  [ -f "$TARNWICK_HOME/.shipped" ] || return 0
  awk -F'\t' -v name="$1" '$1 == name { print $2 }' "$TARNWICK_HOME/.shipped"
}

tarnwick_install_shipped() {
  local shipped=$1 name
  name=$(basename "$shipped")
  cp "$shipped" "$TARNWICK_HOME/$name.new" && mv -f "$TARNWICK_HOME/$name.new" "$TARNWICK_HOME/$name"
}

tarnwick_prepare_game_folder() {
  local home_real root_real
  mkdir -p "$TARNWICK_HOME" || { echo "cannot make the game folder $TARNWICK_HOME" >&2; exit 1; }
  home_real=$(cd "$TARNWICK_HOME" && pwd -P)
  root_real=$(cd "$TARNWICK_ROOT" && pwd -P)
  case "$home_real/" in
    "$root_real"/*)
      echo "The game folder $TARNWICK_HOME lies inside the source tree; choose another" >&2
      echo "with TARNWICK_HOME=..." >&2
      exit 1
      ;;
  esac
  local shipped name target current recorded manifest
  manifest=$(mktemp "$TARNWICK_HOME/.shipped.XXXXXX")
  for shipped in "$TARNWICK_ROOT"/data/*.dat "$TARNWICK_ROOT"/data/*.tbk "$TARNWICK_ROOT"/data/*.tmk; do
    [ -f "$shipped" ] || continue
    name=$(basename "$shipped")
    target="$TARNWICK_HOME/$name"
    current=$(tarnwick_checksum "$shipped")
    recorded=$(tarnwick_recorded_checksum "$name")
    if [ ! -e "$target" ]; then
      tarnwick_install_shipped "$shipped"
    elif [ -n "$recorded" ] && [ "$(tarnwick_checksum "$target")" = "$recorded" ]; then
      [ "$current" = "$recorded" ] || tarnwick_install_shipped "$shipped"
    else
      # The player's own version: keep it, and keep treating it as theirs.
      current=$recorded
    fi
    [ -n "$current" ] && printf '%s\t%s\n' "$name" "$current" >>"$manifest"
  done
  mv -f "$manifest" "$TARNWICK_HOME/.shipped"
}
