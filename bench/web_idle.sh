#!/usr/bin/env bash
# The browser's page at rest: its size and the idle CPU of headless chromium (or, with
# TARNWICK_BROWSER=firefox, Firefox ESR) at speed 500
# (bench/web_idle.mjs); builds the page and the benchmark's boards first when they are stale.
#   bench/web_idle.sh [seconds]      (default 20)
set -euo pipefail
source "$(dirname "$0")/../tools/common.sh"
tarnwick_ensure_packages "${TARNWICK_BUILD_PACKAGES[@]}" "${TARNWICK_TEST_PACKAGES[@]}" \
  "${TARNWICK_WEB_PACKAGES[@]}" "${TARNWICK_WEB_TEST_PACKAGES[@]}"
tarnwick_build_web >/dev/null
TARNWICK_QUIET=1 tarnwick_build tests idle_boards
tarnwick_install_web_tools
boards=$(mktemp -d)
trap 'rm -rf "$boards"' EXIT
"$TARNWICK_BUILD/bench/idle_boards" "$boards"
node "$TARNWICK_ROOT/bench/web_idle.mjs" "$TARNWICK_WEB_BUILD/page" "$boards" "${1:-20}"
