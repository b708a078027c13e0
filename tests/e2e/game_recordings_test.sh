#!/usr/bin/env bash
# ./play records every game: after four games the game folder holds the last three, newest
# first, and the newest replays in step. A game continued from its save is recorded from it: the
# one before moves down, and the new last.rec replays to where the continued game was left.
set -u
source "$(dirname "$0")/tmux_harness.sh"
source "$(dirname "$0")/editor_support.sh"
editor_setup "$1"

for game in 1 2 3 4; do
  harness_start "$(editor_launcher play) --new"
  editor_wait_row_has 18 "<<< First Steps >>>"
  # A step right, so that each game's recording holds a key.
  harness_keys Right
  editor_wait_row_has 16 "Player (x, y):  5 /  7"
  if [ "$game" = 4 ]; then
    # The picker's <..> makes the game folder's parent the current folder; the recording still
    # goes to the game folder.
    harness_keys F2
    editor_wait_row_has 5 "O) Open"
    harness_keys o
    editor_wait_row_has 5 "│><..>"
    harness_keys Enter
    harness_wait_for "<home>"
    harness_keys Escape
    editor_wait_row_has 20 "F2) Menu"
  fi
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

cp "$GAME_HOME/last.rec" "$HARNESS_DIR/newest.rec"
harness_start "$(editor_launcher play)"
editor_wait_row_has 16 "Player (x, y):  5 /  7"
harness_keys Down
editor_wait_row_has 16 "Player (x, y):  5 /  8"
harness_keys F2 x
harness_expect_equal "status of the continued game" 0 "$(harness_wait_exit)"
cmp -s "$GAME_HOME/last-1.rec" "$HARNESS_DIR/newest.rec" ||
  harness_fail "the newest recording did not move down for the continued game's"
line=$(cd "$GAME_HOME" && "$TARNWICK" --replay last.rec --check)
[[ "$line" == '"First Steps" at 5, 8: '* ]] ||
  harness_fail "the continued game's recording replays to: $line"

harness_finish
