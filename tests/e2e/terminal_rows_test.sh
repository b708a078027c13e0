#!/usr/bin/env bash
# Both programs in terminals of 80 x 24, the size most terminal windows open at (and what a
# multiplexer's status line leaves of 80 x 25), and of 80 x 23: every screen of the game and of the
# editor shows, and the size notice never does. It would, and hold the program there, if any
# screen drew below the terminal's last row, since a drawn row is never left off; so each screen
# appearing in turn at 23 rows is the check that rows 24 and 25 stay blank on all of them.
set -u
source "$(dirname "$0")/tmux_harness.sh"
source "$(dirname "$0")/game_harness.sh"
source "$(dirname "$0")/editor_support.sh"
editor_setup "$1"

no_notice() {
  if harness_shows "Tarnwick needs"; then harness_fail "the size notice on $1 at 80 x $HARNESS_ROWS"; fi
}
# Presses keys, waits for the text, and checks that the notice is not there.
shows_after() {
  local text=$1
  shift
  harness_keys "$@"
  harness_wait_for "$text" || harness_finish
  no_notice "\"$text\""
}

for HARNESS_ROWS in 24 23; do
  export HARNESS_ROWS
  # ---- The game ------------------------------------------------------------------------------
  folder=$(game_folder "game$HARNESS_ROWS" data)
  game_start "$folder" TARNWICK_SOUND=off "$TARNWICK" start.tbk
  harness_wait_for "<<< First Steps >>>"
  no_notice "First Steps"
  harness_expect_row 19 "│█F1) Help or ?$(line █ 64)│"
  harness_expect_row 23 "└$(line ─ 78)┘"
  shows_after "TARNWICK HELP" F1
  shows_after "F2) Menu" Escape
  shows_after "TARNWICK HELP" '?'
  shows_after "F2) Menu" Escape
  shows_after "C) Cancel" F2
  # The settings: Enter keeps the speed, then the redraw type.
  shows_after "Redraw Type:" s
  harness_keys Enter Enter
  harness_wait_gone "Redraw Type:"
  shows_after "<..>" F2 o
  shows_after "<<< First Steps >>>" Escape
  shows_after "What people said" l
  harness_keys Enter
  harness_wait_gone "What people said"
  game_menu
  harness_keys x
  harness_expect_equal "the game's exit status" 0 "$(harness_wait_exit)"
  harness_expect_terminal_restored

  # ---- The editor ----------------------------------------------------------------------------
  cp "$EDITOR_SOURCE_ROOT"/data/*.dat "$EDITOR_SOURCE_ROOT"/data/*.tbk "$EDITOR_SOURCE_ROOT"/data/*.tmk \
    "$GAME_HOME/"
  harness_start "$(editor_in_home "$TARN_ED" TARNWICK_SOUND=off)"
  harness_wait_for "Enter Name for room: "
  no_notice "the room's name"
  harness_type "Rows"
  shows_after "<<< Rows >>>" Enter
  harness_expect_row 23 "└$(line ─ 78)┘"
  shows_after "TARNWICK HELP" F1
  shows_after "<<< Rows >>>" Escape
  shows_after "TARNWICK HELP" '?'
  shows_after "<<< Rows >>>" Escape
  for menu in "1 F) Fake" "2 R) Ruffian" "4 T) Torch"; do
    shows_after "1) Terrain" t
    shows_after "${menu#* }" "${menu%% *}"
    harness_keys Escape
  done
  shows_after "P) Player   O) Object" t 3
  # The character picker, then the script editor for the new object.
  shows_after "☺☻♥♦♣♠" o
  shows_after "@noname" Enter
  harness_type "\$Rows are enough"
  harness_wait_for "\$Rows are enough"
  no_notice "the script editor"
  # The object's brush is chosen; the menus still waiting take any other key.
  harness_keys Escape x x
  shows_after "<..>" o
  shows_after "<<< Rows >>>" Escape
  shows_after "start.tbk  First Steps" m
  shows_after "<<< Rows >>>" Escape
  harness_type '\'
  harness_wait_for "Keys held:"
  no_notice "the board options"
  shows_after "<<< Rows >>>" Escape
  shows_after "Block: C) Copy" k
  harness_keys Escape
  shows_after "Enter save name: " s
  harness_type "rows"
  shows_after "Saved" Enter
  harness_keys Escape
  harness_expect_equal "the editor's exit status" 0 "$(harness_wait_exit)"
  harness_expect_terminal_restored
  [ -s "$GAME_HOME/rows.tmk" ] || harness_fail "rows.tmk was not saved"

  rm -f "$GAME_HOME/rows.tmk"
done

harness_finish
