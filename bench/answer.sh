#!/usr/bin/env bash
# The answer to a key in a pty, side by side in one run: the benchmark's own raw echo (the lower
# limit), the game on a board where nothing moves, at rest before each key (an arrow: the
# player steps), the other build (the commit before, say) the same, and nethack-console
# (Debian's package) echoing a letter of a name at its first question, a turn-based peer. The
# median, fastest and slowest of 30 keys each.
#   bench/answer.sh [build folder] [other build folder]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
other=${2:+$(cd "$2" && pwd)}
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp "$root"/data/*.dat "$folder/"
"$build/bench/idle_boards" "$folder"

row() {
  local label=$1
  shift
  printf '%-30s %s\n' "$label" "$("$build/bench/key_answer" "$@")"
}

echo "The answer to a key in a pty, 30 keys:"
row "raw echo (reference)" --echo "$folder"
row "tarnwick, empty board" "$folder" "$build/tarnwick" empty.tbk -- TARNWICK_SOUND=off
[ -n "$other" ] && row "other tarnwick, empty board" "$folder" "$other/tarnwick" empty.tbk -- TARNWICK_SOUND=off
peer=/usr/lib/games/nethack/nethack-console
if [ -x "$peer" ]; then
  row "nethack-console (reference)" --frame "Who are you?" --keys a,b /usr/lib/games/nethack "$peer" -- \
    HACKDIR=/usr/lib/games/nethack NETHACKOPTIONS=/etc/nethack/nethackrc.console HOME="$folder"
fi
