#!/usr/bin/env bash
# How many bytes one player step sends to the terminal: the game runs in tmux on its empty
# start-up board, tmux hands everything the game writes to a file (pipe-pane), and the player
# walks along the top row, one step at a time, each step measured once the output has settled.
#
#   bench/terminal_step_bytes.sh build/tarnwick [steps]            prints the bytes of each step
#   bench/terminal_step_bytes.sh --at-most 64 build/tarnwick [steps]   also fails above 64
#
# TERM is tmux-256color unless STEP_TERM names another terminal type.
set -u
limit=
if [ "${1:-}" = --at-most ]; then
  limit=$2
  shift 2
fi
tests=$(cd "$(dirname "$0")/../tests/e2e" && pwd)
source "$tests/tmux_harness.sh"
source "$tests/game_harness.sh"
game=$(game_absolute "$1")
steps=${2:-12}
export HARNESS_TERM=${STEP_TERM:-tmux-256color}

folder=$(game_folder step)
output=$HARNESS_DIR/output
: >"$output"
game_start "$folder" TARNWICK_SOUND=off "$game"
harness_wait_for "Player (x, y):  1 /  1"

size() {
  wc -c <"$output"
}
# Until nothing more has come for a fifth of a second.
settled_size() {
  local before now
  now=$(size)
  while before=$now && sleep 0.2 && now=$(size) && [ "$now" != "$before" ]; do :; done
  printf '%s' "$now"
}

harness_tmux pipe-pane -o -t e2e "cat >> $(printf '%q' "$output")"
sleep 0.5
counts=()
start=$(settled_size)
for ((x = 2; x <= steps + 1; ++x)); do
  game_step Right "$x" 1 || break
  end=$(settled_size)
  counts+=($((end - start)))
  start=$end
done
harness_tmux pipe-pane -t e2e

echo "TERM=$HARNESS_TERM, bytes sent by each step: ${counts[*]}"
total=0 most=0
for n in "${counts[@]}"; do
  total=$((total + n))
  [ "$n" -gt "$most" ] && most=$n
done
[ "${#counts[@]}" -gt 0 ] && echo "mean $((total / ${#counts[@]})), most $most"
[ "${#counts[@]}" -eq "$steps" ] || harness_fail "only ${#counts[@]} of $steps steps were measured"
if [ -n "$limit" ] && [ "$most" -gt "$limit" ]; then
  harness_fail "a step sent $most bytes, more than $limit"
fi
harness_finish
