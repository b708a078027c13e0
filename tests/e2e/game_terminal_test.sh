#!/usr/bin/env bash
# The game on a real terminal: started in an empty folder it shows the frame exactly, in white on
# blue; every way out gives the terminal back; a board title full of control bytes shows as
# glyphs and reaches the terminal as nothing else; resizing neither crashes nor garbles.
set -u
source "$(dirname "$0")/tmux_harness.sh"
source "$(dirname "$0")/game_harness.sh"
game=$(game_absolute "$1")

esc=$GAME_ESC

expect_frame() {
  local title=$1 row
  harness_expect_row 1 "┌$(line ─ 78)┐"
  harness_expect_row 2 "│☻$(line ' ' 77)│"  # the player on its start, 1, 1
  for ((row = 3; row <= 14; ++row)); do harness_expect_row "$row" "│$(line ' ' 78)│"; done
  harness_expect_row 15 "├$(line ─ 68)┬$(line ─ 9)┤"
  harness_expect_row 16 "│█Health:   100/  100    Ammo:     0    Player (x, y):  1 /  1$(line █ 7)│ KEYS:$(line █ 3)│"
  harness_expect_row 17 "│█Score:     0    Torches:     0    Gems:     0$(line █ 22)│ $(line █ 8)│"
  harness_expect_row 18 "├─<<< $title >>>$(line ─ $((59 - ${#title})))┴$(line ─ 9)┤"
  harness_expect_row 19 "│█F1) Help or ?$(line █ 64)│"
  harness_expect_row 20 "│█F2) Menu$(line █ 69)│"
  harness_expect_row 21 "│$(line █ 78)│"
  harness_expect_row 22 "│$(line █ 78)│"
  harness_expect_row 23 "└$(line ─ 78)┘"
}

# 256 colours: white (231) on blue (19), the panels solid blue, the hot keys yellow.
expect_colours() {
  game_expect_styled "white on blue frame" 1 "${esc}[38;5;231m${esc}[48;5;19m┌"
  game_expect_styled "white on blue status" 16 "${esc}[38;5;231m${esc}[48;5;19mHealth:"
  game_expect_styled "white on blue title" 18 "${esc}[38;5;231m${esc}[48;5;19m├─<<< Untitled >>>"
  game_expect_styled "yellow F2 on blue" 20 "${esc}[38;5;227m${esc}[48;5;19mF2${esc}[38;5;231m) Menu"
  # Full blocks go as blanks in reverse video: many fonts draw U+2588 short of the line.
  game_expect_styled "blue panel" 22 "${esc}[7m${esc}[38;5;19m${esc}[48;5;16m "
  local row
  for row in 16 17 19 20 21 22; do
    if harness_tmux capture-pane -p -t e2e -S $((row - 1)) -E $((row - 1)) | grep -qF "█"; then
      harness_fail "U+2588 sent on row $row"
    fi
  done
  for row in 1 16 18 23; do
    if harness_row_styled "$row" | grep -qF "${esc}[48;5;124m"; then harness_fail "row $row on red"; fi
  done
}

# --- An empty folder: the frame, then F2 X. ---
empty=$(game_folder empty)
game_start "$empty" "$game"
harness_wait_for "F2) Menu"
expect_frame Untitled
expect_colours
harness_expect_equal "alternate screen while playing" 1 "$(harness_pane '#{alternate_on}')"
harness_expect_equal "cursor hidden while playing" 0 "$(harness_pane '#{cursor_flag}')"

# Resized to 60 x 20 and back, on the board and over the menu: the same screen again.
expect_resize_keeps_screen() {
  local what=$1 screen
  screen=$(harness_screen)
  harness_resize 60 20
  harness_wait_for "(this one is 60 x 20)"
  harness_resize 80 25
  harness_wait_until "the screen $what to come back" screen_is "$screen"
}
screen_is() { [ "$(harness_screen)" = "$1" ]; }
expect_resize_keeps_screen "on the board"
game_menu
expect_resize_keeps_screen "with the menu"
harness_keys c
harness_wait_gone "C) Cancel"
# Leaving the menu refreshes the board, which draws the player on its start.
harness_expect_equal "the player back from the menu" "☻" "$(game_cell 1 1)"
game_walk Right
harness_expect_equal "the player after a step" "☻" "$(game_cell 2 1)"

game_menu
harness_keys X
harness_expect_equal "exit status after F2 X" 0 "$(harness_wait_exit)"
harness_expect_terminal_restored
game_expect_file "$empty/Config.dat" ' 0  0  0 \r\n'
[ -e "$empty/temp.dat" ] && harness_fail "temp.dat left after F2 X"

# --- Ctrl-C, on the board and over the menu. ---
for where in board menu; do
  folder=$(game_folder "ctrl-c-$where")
  game_start "$folder" "$game"
  harness_wait_for "F2) Menu"
  [ "$where" = menu ] && game_menu
  harness_keys C-c
  harness_expect_equal "exit status after Ctrl-C on the $where" 130 "$(harness_wait_exit)"
  harness_expect_terminal_restored
  [ -e "$folder/temp.dat" ] && harness_fail "temp.dat left after Ctrl-C"
done

# --- A board whose title is full of control bytes. ---
# ESC and BEL sequences that would set the title, clear the screen or leave the alternate screen,
# a shift-out that would switch the character set, backspace, tab, DEL and the 8-bit CSI byte.
title=$'\e]2;PWNED\aEsc\e[2J\x0eBel\a\e[?1049l\x01\x02\x08\t\x7f\x9bEnd'
shown='←]2;PWNED•Esc←[2J♫Bel•←[?1049l☺☻◘○⌂¢End'
hostile=$(game_folder hostile)
{
  printf ' 1.71 \r\n%s\r\n' "$title"
  tail -n +3 "$GAME_DATA_DIR/start.tbk"
} >"$hostile/title.tbk"
game_start "$hostile" "$game"
harness_wait_for "F2) Menu"
initial_title=$(harness_pane '#{pane_title}')
game_open title.tbk
harness_wait_for "<<< $shown >>>"
harness_expect_row 18 "├─<<< $shown >>>$(line ─ $((59 - ${#shown})))┴$(line ─ 9)┤"
harness_expect_row 1 "┌$(line ─ 78)┐"
harness_expect_equal "pane title" "$initial_title" "$(harness_pane '#{pane_title}')"
harness_expect_equal "bell" 0 "$(harness_pane '#{window_bell_flag}')"
harness_expect_equal "alternate screen" 1 "$(harness_pane '#{alternate_on}')"
# The board plays on under that title.
game_walk Right 2
top_row=$(harness_row 2)
harness_expect_equal "the board under the title" "▓▓▓▓▓▓▓" "${top_row:1:7}"
game_menu
harness_keys x
harness_expect_equal "exit status" 0 "$(harness_wait_exit)"
harness_expect_terminal_restored
harness_expect_equal "pane title after the game" "$initial_title" "$(harness_pane '#{pane_title}')"

harness_finish
