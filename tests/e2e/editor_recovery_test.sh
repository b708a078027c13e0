#!/usr/bin/env bash
# Nothing is lost on quit: a designer places a wall, a key and a scripted object and presses Q;
# the terminal says the changes were kept in unsaved.tmk, and the editor and the game both open
# that file as the same board, with the frame's corner in view. Ctrl-C keeps changes too;
# quitting right after a save, or without changes, writes nothing.
set -u
source "$(dirname "$0")/tmux_harness.sh"
source "$(dirname "$0")/editor_support.sh"
editor_setup "$1"

kept="Unsaved changes kept in unsaved.tmk"
recovery=$GAME_HOME/unsaved.tmk

editor=$(editor_in_home "$TARN_ED" TARNWICK_SOUND=off)

# The board as both programs show it: the frame's corner, the three things side by side.
expect_the_board() {
  editor_wait_row_has 18 "├─<<< Tarn Hall >>>"
  editor_wait_cells 39 7 "█√☺"
  editor_wait_until "the frame's top-left corner" editor_row_has 1 "┌──"
}

# ---- Q keeps the changes -------------------------------------------------------------------
editor_start "$editor" "Tarn Hall"
harness_keys t 1 s Escape Space
editor_wait_cell 39 7 "█"
harness_keys Right t 4 k Escape Space
editor_wait_cell 40 7 "√"
harness_keys Right t 3 o
editor_wait_row_has 5 "│☺☻♥♦♣♠"
harness_keys Enter
editor_wait_row_has 5 "│>@noname"
harness_keys Down Enter
harness_type "#end"
editor_wait_row_has 5 "│>#end"
harness_keys Escape Escape Escape
harness_keys Space
editor_wait_cell 41 7 "☺"
harness_keys Q
harness_expect_equal "status after Q" 0 "$(harness_wait_exit)"
harness_expect_terminal_restored
harness_wait_for "$kept"
harness_expect_equal "script lines kept" 1 "$(grep -a -c '^#end' "$recovery")"
before=$(md5sum <"$recovery")

# ---- The editor opens it, and quitting without changes writes nothing -----------------------
editor_start "$editor" "Other"
harness_keys o
editor_pick_file unsaved.tmk
harness_keys Enter
expect_the_board
harness_keys Escape
harness_expect_equal "status after Esc" 0 "$(harness_wait_exit)"
harness_not_shows "Unsaved changes" || harness_fail "a board without changes was kept"
harness_expect_equal "unsaved.tmk after a look" "$before" "$(md5sum <"$recovery")"

# ---- The game opens it ---------------------------------------------------------------------
harness_start "$(editor_in_home "$TARNWICK" TARNWICK_SOUND=off)"
editor_wait_row_has 20 "F2) Menu"
harness_keys F2
editor_wait_row_has 5 "O) Open"
harness_keys o
editor_pick_file unsaved.tmk
harness_keys Enter
expect_the_board
harness_keys F2
editor_wait_row_has 4 "X) Exit"
harness_keys x
harness_expect_equal "status of the game" 0 "$(harness_wait_exit)"

# ---- Ctrl-C keeps the changes; a save just before quitting leaves nothing to keep -----------
rm -f "$recovery"
editor_start "$editor" "Interrupted"
harness_keys Space
editor_wait_cell 39 7 "▓"
harness_keys C-c
harness_expect_equal "status after Ctrl-C" 130 "$(harness_wait_exit)"
harness_expect_terminal_restored
harness_wait_for "$kept"
harness_expect_equal "the wall kept" "1 15 0" "$(board_cell "$recovery" 39 7)"

rm -f "$recovery"
editor_start "$editor" "Saved Room"
harness_keys Space s
editor_wait_row_has 16 "Enter save name: "
harness_type "saved"
harness_keys Enter
editor_wait_row 22 "│█Saved$(line █ 72)│"
harness_keys Escape
harness_expect_equal "status after the save and Esc" 0 "$(harness_wait_exit)"
harness_not_shows "Unsaved changes" || harness_fail "a saved board was kept again"
harness_expect_equal "files after the save" "saved.tmk" \
  "$(cd "$GAME_HOME" && ls -- *.tmk)"

harness_finish
