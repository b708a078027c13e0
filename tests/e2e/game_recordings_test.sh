#!/usr/bin/env bash
# ./play records every game: after four games the game folder holds the last three, newest
# first, and the newest replays in step.
set -u
source "$(dirname "$0")/tmux_harness.sh"
source "$(dirname "$0")/editor_support.sh"
editor_setup "$1"

for game in 1 2 3 4; do
  harness_start "$(editor_launcher play)"
  editor_wait_row_has 20 "F2) Menu"
  # A step right on the empty board, so that each game's recording holds a key.
  harness_keys Right
  editor_wait_row_has 16 "Player (x, y):  2 /  1"
  harness_keys F2 x
  harness_expect_equal "status of game $game" 0 "$(harness_wait_exit)"
  harness_expect_equal "the game's recording after game $game" "last.rec" \
    "$(cd "$GAME_HOME" && ls last.rec 2>/dev/null)"
done
harness_expect_equal "the recordings kept" "last-1.rec last-2.rec last.rec" \
  "$(cd "$GAME_HOME" && ls -- *.rec | paste -sd ' ')"
harness_expect_equal "no scratch recording left" "" "$(cd "$GAME_HOME" && ls -A | grep -F .new)"
(cd "$GAME_HOME" && "$TARNWICK" --replay last.rec --check >/dev/null) ||
  harness_fail "last.rec does not replay in step"

harness_finish
