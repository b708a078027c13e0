#!/usr/bin/env bash
# The picture on the terminal comes back whole whenever the terminal lost it: after Ctrl-Z and
# fg in the shell (on the board, over the menu, in the help, at the editor's prompt and on its
# board), and after F3 when another program wrote over it. A board opened with the row-by-row
# redraw is seen growing row by row.
set -u
source "$(dirname "$0")/tmux_harness.sh"
source "$(dirname "$0")/game_harness.sh"
game=$(game_absolute "$1")
editor=$(game_absolute "$2")

screen_is() { [ "$(harness_screen)" = "$1" ]; }
# The program has ended and the shell's own screen is back.
shell_is_back() { [ "$(harness_pane '#{alternate_on}')" = 0 ]; }
row_has() { harness_row "$1" | grep -qF -- "$2"; }

# Types a command line at the shell and runs it.
run_in_shell() {
  harness_type "$1"
  harness_keys Enter
}

# Ctrl-Z, the shell's word that the job stopped, then fg: the same screen again, cursor and all.
expect_stop_and_fg_keep_screen() {
  local what=$1 screen cursor
  screen=$(harness_screen)
  cursor=$(harness_pane '#{cursor_flag}')
  harness_keys C-z
  harness_wait_for "Stopped"
  run_in_shell fg
  harness_wait_until "the screen $what to come back after fg" screen_is "$screen"
  harness_expect_equal "cursor shown $what after fg" "$cursor" "$(harness_pane '#{cursor_flag}')"
}

# ---- The game ----------------------------------------------------------------------------
folder=$(game_folder play data)
harness_start_shell
run_in_shell "cd $(printf '%q' "$folder") && TARNWICK_SOUND=off $(printf '%q' "$game")"
harness_wait_for "F2) Menu"

expect_stop_and_fg_keep_screen "on the board"
# The keys still act.
game_step Right 2 1

game_menu
expect_stop_and_fg_keep_screen "over the menu"
harness_keys c
harness_wait_gone "C) Cancel"

harness_keys F1
harness_wait_for "Esc"
expect_stop_and_fg_keep_screen "in the help"
harness_keys Escape
harness_wait_for "F2) Menu"

# Another program writes over the picture (in its own colours: the pen the game left may be in
# reverse video); F3 sends all of it again.
screen=$(harness_screen)
printf '\033[0m\033[5;10Hwritten over by someone else\033[12;30H*******' >"$(harness_pane '#{pane_tty}')"
harness_wait_for "written over by someone else"
harness_keys F3
harness_wait_until "F3 to repair the picture" screen_is "$screen"
# Written over again, then resized small and back: the picture comes back whole.
printf '\033[0m\033[8;20Hscribbled again' >"$(harness_pane '#{pane_tty}')"
harness_wait_for "scribbled again"
harness_resize 60 20
harness_wait_for "(this one is 60 x 20)"
harness_resize 80 25
harness_wait_until "the picture after the resize back" screen_is "$screen"

# A board that fills every cell, opened with the row-by-row redraw: the board is seen with its
# first rows drawn and its last ones not yet.
{
  printf ' 1.71 \r\nGrowing\r\n 1 \r\n 1 \r\n 100 \r\n 100 \r\n 0 \r\n 0 \r\n'
  for ((i = 0; i < 5; ++i)); do printf ' 0 \r\n'; done
  for ((i = 0; i < 78 * 13; ++i)); do printf ' 3 \r\n 4 \r\n 0 \r\n'; done
  printf ' 0 \r\n 0 \r\n 0 \r\n'
} >"$folder/growing.tbk"
harness_keys F2
harness_wait_for "C) Cancel"
harness_keys x
harness_wait_until "the game to end" shell_is_back
# Written after the game's Exit, which writes the settings it had.
printf ' 0  0  1 \r\n' >"$folder/Config.dat"
run_in_shell "TARNWICK_SOUND=off $(printf '%q' "$game")"
harness_wait_for "F2) Menu"
growing_seen() {
  local shown
  shown=$(harness_screen)
  [[ "$(sed -n 2p <<<"$shown")" == *"████"* && "$(sed -n 14p <<<"$shown")" != *"█"* &&
    "$(sed -n 18p <<<"$shown")" == *"<<< Growing >>>"* ]]
}
game_open growing.tbk
harness_wait_until "the board seen half grown" growing_seen
harness_wait_until "the whole board" row_has 14 "│$(line █ 78)│"
harness_keys F2
harness_wait_for "C) Cancel"
harness_keys x
harness_wait_until "the game to end" shell_is_back

# ---- The editor --------------------------------------------------------------------------
run_in_shell "TARNWICK_SOUND=off $(printf '%q' "$editor")"
harness_wait_for "Enter Name for room: "
expect_stop_and_fg_keep_screen "at the editor's prompt"
harness_type "Hollow"
harness_keys Enter
harness_wait_for "<<< Hollow >>>"
harness_expect_equal "the editor's pointer" 1 "$(harness_pane '#{mouse_button_flag}')"
harness_keys C-z
harness_wait_for "Stopped"
harness_expect_equal "the pointer while the shell has the terminal" 0 \
  "$(harness_pane '#{mouse_any_flag}')"
run_in_shell fg
harness_wait_for "<<< Hollow >>>"
pointer_again() { [ "$(harness_pane '#{mouse_button_flag}')" = 1 ]; }
harness_wait_until "the editor's pointer after fg" pointer_again
expect_stop_and_fg_keep_screen "on the editor's board"
harness_keys Escape

harness_finish
