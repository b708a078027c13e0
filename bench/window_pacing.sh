#!/usr/bin/env bash
# The window front end's idle CPU and tick pace: game_pacing_bench's window benchmark, run on an
# X server of its own (Xvfb, on a free display) so that no desktop is needed.
#   bench/window_pacing.sh [build folder]      (default: build/)
# SDL chooses the renderer as it would on a desktop; SDL_RENDER_DRIVER=software picks another.
set -eu
build=${1:-$(cd "$(dirname "$0")/.." && pwd)/build}
numbers=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numbers" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; rm -f "$numbers"' EXIT
for _ in $(seq 100); do
  [ -s "$numbers" ] && break
  sleep 0.1
done
[ -s "$numbers" ] || { echo "Xvfb did not start" >&2; exit 1; }
DISPLAY=":$(head -n 1 "$numbers")" "$build/bench/game_pacing_bench" --benchmark_filter=IdleLoop
