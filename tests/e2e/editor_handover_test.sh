#!/usr/bin/env bash
# ./play and the menu's Editor: F2 E ends the game and the editor starts in the same game folder;
# quitting the editor starts the game again where it was, and the board just saved opens and
# plays; F2 X then ends ./play.
set -u
source "$(dirname "$0")/tmux_harness.sh"
source "$(dirname "$0")/editor_support.sh"
editor_setup "$1"

# In the game: F2, then a menu letter once the menu shows.
game_menu() {
  harness_keys F2
  editor_wait_row_has 4 "X) Exit"
  editor_row_has 6 "│█E) Editor (might not work)█" || harness_fail "no Editor in the menu"
  harness_keys "$1"
}
# In the game: F2 E, until the editor asks for the room name.
game_to_editor() {
  game_menu e
  editor_wait_row_has 16 "Enter Name for room: "
  # ./play took the marker away before it started the editor.
  harness_expect_equal "temp.dat while the editor runs" "" "$(cd "$GAME_HOME" && ls temp.dat 2>/dev/null)"
}
# The game on the board of the title, the player at (x, y).
expect_game_on() {
  editor_wait_row_has 20 "F2) Menu"
  editor_wait_row_has 18 "<<< $1 >>>"
  player_at "$2" "$3"
}

harness_start "$(editor_launcher play)"
expect_game_on "First Steps" 4 7
game_to_editor

# In the editor: a room with its start at (44, 9), saved as loop.tmk; Esc quits.
harness_type "Loop"
harness_keys Enter
editor_wait_row_has 18 "├─<<< Loop >>>"
editor_keys_times Right 5
editor_keys_times Down 2
editor_wait_cell 44 9 "┼"
harness_keys t
editor_wait_row_has 19 "1) Terrain    2) Creature    3) Objects    4) Other"
harness_keys 3
editor_wait_row_has 19 "P) Player   O) Object"
harness_keys p Escape
harness_keys Escape
harness_keys Right
editor_wait_cell 45 9 "┼"
editor_wait_cells 44 9 "☻┼"
harness_keys s
editor_wait_row_has 16 "Enter save name: "
harness_type "loop"
harness_keys Enter
editor_wait_until "loop.tmk in the game folder" test -s "$GAME_HOME/loop.tmk"
harness_keys Escape

# Back in the game, where it was; it opens the new board.
expect_game_on "First Steps" 4 7
game_menu o
editor_pick_file loop.tmk
harness_keys Enter
editor_wait_row_has 18 "├─<<< Loop >>>"
player_at 44 9
editor_wait_cell 44 9 "☻"
harness_keys Left
player_at 43 9

# The editor again; this time an empty room name, and an empty save name quits.
game_to_editor
harness_keys Enter
editor_wait_row_has 18 "├─<<< Untitled >>>"
harness_keys s
editor_wait_row_has 16 "Enter save name: "
harness_keys Enter
expect_game_on Loop 43 9

game_menu x
harness_expect_equal "status of ./play after F2 X" 0 "$(harness_wait_exit)"
harness_expect_terminal_restored
# Besides the board, the recordings of the new game and of the two that continued it after the
# editor, and the game kept.
harness_expect_equal "new files in the game folder" \
  $'last-1.rec\nlast-2.rec\nlast.rec\nloop.tmk\nsave.tws' \
  "$(cd "$GAME_HOME" && for f in *; do [ -e "$EDITOR_SOURCE_ROOT/data/$f" ] || echo "$f"; done)"

# Ctrl-C in the editor ends ./play there, without a new game.
harness_start "$(editor_launcher play)"
expect_game_on Loop 43 9
game_to_editor
harness_keys C-c
harness_expect_equal "status of ./play after Ctrl-C in the editor" 130 "$(harness_wait_exit)"
harness_expect_terminal_restored

harness_finish
