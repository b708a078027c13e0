# Shared by ./play, ./edit and ./test: make sure the tools are there, then build.
# shellcheck shell=bash

TARNWICK_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
TARNWICK_BUILD="$TARNWICK_ROOT/build"

# Debian packages the build needs; the tests also need tmux.
TARNWICK_BUILD_PACKAGES=(cmake g++ ninja-build pkg-config libgtest-dev libgmock-dev libncurses-dev libsdl2-dev)
TARNWICK_TEST_PACKAGES=(tmux)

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

# Configures (once) and builds; ninja rebuilds only what is stale.
tarnwick_build() {
  if [ ! -f "$TARNWICK_BUILD/build.ninja" ]; then
    cmake -S "$TARNWICK_ROOT" -B "$TARNWICK_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null ||
      { echo "cmake failed" >&2; exit 1; }
  fi
  cmake --build "$TARNWICK_BUILD" -- -k 0 ${TARNWICK_QUIET:+--quiet} || { echo "build failed" >&2; exit 1; }
}

# The player's own game folder: created from data/ on first run; later runs add shipped files
# that are not there yet and never overwrite the player's.
TARNWICK_HOME=${TARNWICK_HOME:-${XDG_DATA_HOME:-$HOME/.local/share}/tarnwick}

tarnwick_prepare_game_folder() {
  mkdir -p "$TARNWICK_HOME"
  local shipped
  for shipped in "$TARNWICK_ROOT"/data/*; do
    [ -f "$shipped" ] || continue
    [ -e "$TARNWICK_HOME/$(basename "$shipped")" ] || cp "$shipped" "$TARNWICK_HOME/"
  done
}
