#!/usr/bin/env bash
# The window front end's idle CPU and tick pace: game_pacing_bench's window benchmark, run on an
# X server of its own (Xvfb, on a free display) so that no desktop is needed.
#   bench/window_pacing.sh [build folder]      (default: build/)
# SDL chooses the renderer as it would on a desktop; SDL_RENDER_DRIVER=software picks another.
set -eu
build=${1:-$(cd "$(dirname "$0")/.." && pwd)/build}
source "$(dirname "$0")/xvfb.sh"
xvfb_start
trap 'kill "$XVFB_PID" 2>/dev/null' EXIT
DISPLAY=$XVFB_DISPLAY "$build/bench/game_pacing_bench" --benchmark_filter=IdleLoop
