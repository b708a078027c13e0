#!/usr/bin/env bash
# The terminal game's start beside a packaged terminal game, in one run: the time from exec to
# the first frame on a pseudo-terminal and from the exit key to the end (median and slowest of
# 20), the shared libraries mapped (SDL's or not) and the resident memory half a second after
# the frame. The game runs with sound on where the machine has no sound device, with
# TARNWICK_SOUND=off, and with a device that throws its sound away (SDL's dummy driver); the
# other build (the commit before, say) the same; nethack-console (Debian's nethack-console
# package) only as a reference for the time to a first frame, up to its first question.
# Every row is measured in each of several rounds, one row after the other, so that a machine
# busy for a while weighs on all of them alike; the summary gives each row's median over the
# rounds.
#   bench/start_light.sh [build folder] [other build folder] [rounds, 5 by default]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
other=${2:+$(cd "$2" && pwd)}
rounds=${3:-5}
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp "$root"/data/*.dat "$root"/data/*.tbk "$root"/data/*.tmk "$folder/"
peer=/usr/lib/games/nethack/nethack-console
labels=()
declare -A measured

row() {
  local label=$1 line
  shift
  line=$("$build/bench/first_frame" "$@") || true
  [ -n "${measured[$label]+set}" ] || labels+=("$label")
  measured[$label]+="$line"$'\n'
  printf '%-40s %s\n' "$label" "$line"
}

game_rows() {
  local name=$1 program=$2
  row "$name, sound on, no device" "$folder" "$program"
  row "$name, TARNWICK_SOUND=off" "$folder" "$program" TARNWICK_SOUND=off
  row "$name, a device (SDL's dummy)" "$folder" "$program" SDL_AUDIODRIVER=dummy
}

# The median of one figure ("first frame" or "exit", in ms) over a row's rounds.
median_of() {
  local label=$1 figure=$2
  printf '%s' "${measured[$label]}" | sed -n "s/.*$figure *\([0-9.-]*\) ms.*/\1/p" | sort -n |
    awk '{ v[NR] = $1 } END { if (NR) printf "%6.1f", v[int((NR + 1) / 2)]; else printf "     -" }'
}

for round in $(seq "$rounds"); do
  echo "Round $round of $rounds, start and exit in a pty, 20 runs a row:"
  game_rows "tarnwick" "$build/tarnwick"
  [ -n "$other" ] && game_rows "other tarnwick" "$other/tarnwick"
  if [ -x "$peer" ]; then
    # Its wrapper script, /usr/games/nethack-console, only sets these and runs it.
    row "nethack-console (reference)" --frame "Who are you?" --kill /usr/lib/games/nethack \
      "$peer" HACKDIR=/usr/lib/games/nethack NETHACKOPTIONS=/etc/nethack/nethackrc.console \
      HOME="$folder"
  fi
done
[ -x "$peer" ] || echo "nethack-console is not installed (apt-get install nethack-console): no reference"

echo "Medians over the $rounds rounds:                   first frame    exit   libraries, resident"
for label in "${labels[@]}"; do
  last=$(printf '%s' "${measured[$label]}" | tail -n 1)
  printf '%-48s %s ms  %s ms   %s\n' "$label" "$(median_of "$label" "first frame")" \
    "$(median_of "$label" "exit")" "$(echo "$last" | sed -n 's/.*   *\([0-9]* libraries.*\)/\1/p')"
done
