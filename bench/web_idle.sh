#!/usr/bin/env bash
# The browser's page at rest: its size and the idle CPU of headless chromium at speed 500
# (bench/web_idle.mjs); builds the page first when it is stale.
#   bench/web_idle.sh [seconds]      (default 20)
set -euo pipefail
source "$(dirname "$0")/../tools/common.sh"
tarnwick_ensure_packages "${TARNWICK_BUILD_PACKAGES[@]}" "${TARNWICK_WEB_PACKAGES[@]}" \
  "${TARNWICK_WEB_TEST_PACKAGES[@]}"
tarnwick_build_web >/dev/null
tarnwick_install_web_tools
exec node "$TARNWICK_ROOT/bench/web_idle.mjs" "$TARNWICK_WEB_BUILD/page" "${1:-20}"
