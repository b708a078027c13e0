#!/usr/bin/env bash
# G tries the board in the game from the cursor: the game plays a copy with the player where the
# cursor stood, F2 X or Esc brings the editor back on the board as it was, with its undo history,
# and nothing is left behind: no copy, no save of the game, the board's file as it was (the
# game's menu writes the settings, as it always does).
#   editor_try_test.sh <build folder>/tarn_ed
set -u
source "$(dirname "$0")/tmux_harness.sh"
source "$(dirname "$0")/editor_support.sh"
editor_setup "$1"

editor_start "$(editor_in_home "$TARN_ED" TARNWICK_SOUND=off)" "Try Room"
# A wall at (39, 7), saved as room.tmk, then a second one at (40, 7) that is not saved.
harness_keys Space
editor_wait_cell 39 7 "▓"
harness_keys s
editor_wait_row_has 16 "Enter save name: "
harness_type "room"
harness_keys Enter
editor_wait_row_has 22 "Saved"
saved=$(md5sum <"$GAME_HOME/room.tmk")
harness_keys Right Space
editor_wait_cell 40 7 "▓"
editor_keys_times Left 30
editor_keys_times Up 2
editor_wait_cell 10 5 "┼"

# ---- G, then the menu's Exit ----------------------------------------------------------------
harness_keys g
player_at 10 5
editor_wait_cells 39 7 "▓▓"
editor_wait_row_has 18 "├─<<< Try Room >>>"
harness_keys F2
editor_wait_row_has 4 "X) Exit"
harness_keys x
editor_wait_row_has 22 "Back from the game, tried at 10, 5"
editor_wait_row_has 18 "├─<<< Try Room >>>"
editor_wait_row_has 18 " room.tmk ─┤"
editor_wait_cells 39 7 "▓▓"
editor_wait_cell 10 5 "┼"
harness_keys u
editor_wait_row_has 22 "Undone: placement"
editor_wait_cells 39 7 "▓ "

# ---- G, then Esc ------------------------------------------------------------------------------
harness_keys g
player_at 10 5
editor_wait_cells 39 7 "▓ "
harness_keys Escape
editor_wait_row_has 22 "Back from the game, tried at 10, 5"

# ---- G, then the menu's Editor: back in this editor, with no hand-over left for a launcher -----
harness_keys Right g
player_at 11 5
harness_keys F2
editor_wait_row_has 4 "X) Exit"
harness_keys e
editor_wait_row_has 22 "Back from the game, tried at 11, 5"
harness_keys q
harness_expect_equal "status after Q" 0 "$(harness_wait_exit)"
harness_expect_terminal_restored

harness_expect_equal "the board's file" "$saved" "$(md5sum <"$GAME_HOME/room.tmk")"
harness_expect_equal "what the folder holds" "Config.dat room.tmk" \
  "$(cd "$GAME_HOME" && ls -A | grep -v '^\.unsaved\.kept$' | paste -sd ' ')"

# ---- Ctrl-C in the game ends the editor too, which keeps its changes ---------------------------
editor_start "$(editor_in_home "$TARN_ED" TARNWICK_SOUND=off)" "Stopped Room"
harness_keys Space g
player_at 39 7
harness_keys C-c
harness_expect_equal "status after Ctrl-C in the game" 130 "$(harness_wait_exit)"
harness_expect_terminal_restored
harness_wait_for "Unsaved changes kept in unsaved.tmk"
harness_expect_equal "the wall kept" "1 15 0" "$(board_cell "$GAME_HOME/unsaved.tmk" 39 7)"
check "no copy is left" test -z "$(cd "$GAME_HOME" && ls -A | grep '^\.tarnwick-save-')"

harness_finish
