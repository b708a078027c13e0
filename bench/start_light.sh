#!/usr/bin/env bash
# The terminal game's start beside a packaged terminal game, in one run: the time from exec to
# the first frame on a pseudo-terminal and from the exit key to the end (median and slowest of
# 20), the shared libraries mapped (SDL's or not) and the resident memory half a second after
# the frame. The game runs with sound on where the machine has no sound device, with
# TARNWICK_SOUND=off, and with a device that throws its sound away (SDL's dummy driver); the
# other build (the commit before, say) the same; nethack-console (Debian's nethack-console
# package) only as a reference for the time to a first frame, up to its first question.
#   bench/start_light.sh [build folder] [other build folder]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
other=${2:+$(cd "$2" && pwd)}
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp "$root"/data/*.dat "$root"/data/*.tbk "$root"/data/*.tmk "$folder/"

row() {
  local label=$1
  shift
  printf '%-34s %s\n' "$label" "$("$build/bench/first_frame" "$@")"
}

game_rows() {
  local name=$1 program=$2
  row "$name, sound on, no device" "$folder" "$program"
  row "$name, TARNWICK_SOUND=off" "$folder" "$program" TARNWICK_SOUND=off
  row "$name, a device (SDL's dummy)" "$folder" "$program" SDL_AUDIODRIVER=dummy
}

echo "Start and exit in a pty, 20 runs:"
game_rows "tarnwick" "$build/tarnwick"
[ -n "$other" ] && game_rows "other tarnwick" "$other/tarnwick"
peer=/usr/lib/games/nethack/nethack-console
if [ -x "$peer" ]; then
  # Its wrapper script, /usr/games/nethack-console, only sets these and runs it.
  row "nethack-console (reference)" --frame "Who are you?" --kill /usr/lib/games/nethack "$peer" \
    HACKDIR=/usr/lib/games/nethack NETHACKOPTIONS=/etc/nethack/nethackrc.console HOME="$folder"
else
  echo "nethack-console is not installed (apt-get install nethack-console): no reference"
fi
