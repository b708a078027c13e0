#!/usr/bin/env bash
# tarn_ed on a real terminal: it works the same with the sound off and with a sound driver that
# does not exist, says nothing on stderr, and gives the terminal back on every way out (Esc, Q,
# an empty save name, Ctrl-C in the key loop and in every modal screen, a closed window). Only
# a board with changes leaves unsaved.tmk behind.
# shellcheck disable=SC2016,SC2317 # the places below are called by name; "$" in scripts is literal
set -u
source "$(dirname "$0")/tmux_harness.sh"
source "$(dirname "$0")/editor_support.sh"
editor_setup "$1"
# The help viewer reads help.dat from the folder the editor runs in.
cp "$EDITOR_SOURCE_ROOT/data/help.dat" "$GAME_HOME/"
errors=$HARNESS_DIR/stderr

hint1="│█C) Change Foreground Color    B) Change Background Color"

# The editor's command line with the settings given, its stderr kept in $errors.
editor_with() {
  printf '%s 2>%q' "$(editor_in_home "$TARN_ED" "$@")" "$errors"
}

expect_quiet_end() {
  local what=$1 status=$2
  harness_expect_equal "status after $what" "$status" "$(harness_wait_exit)"
  harness_expect_terminal_restored
  harness_expect_equal "stderr after $what" "" "$(cat "$errors" 2>/dev/null)"
}

# ---- Editing without sound, and with a sound driver that is not there ----------------------
for sound in TARNWICK_SOUND=off SDL_AUDIODRIVER=no-such-driver; do
  editor_start "$(editor_with "$sound")" "Quiet Room"
  # A Solid wall at (40, 7) and a Breakable one at (41, 7), the cursor mark beside them.
  harness_keys t
  editor_wait_row_has 19 "1) Terrain    2) Creature    3) Objects    4) Other"
  harness_keys 1
  editor_wait_row_has 19 "F) Fake   N) Normal"
  harness_keys s Escape
  editor_wait_row "16" "$hint1$(line █ 11) █ $(line █ 7)│"
  harness_keys Right Space
  editor_wait_cell 40 7 "█"
  harness_keys t 1
  editor_wait_row_has 19 "F) Fake   N) Normal"
  harness_keys b Escape
  editor_wait_row_has 16 "$hint1$(line █ 11) ▒ "
  harness_keys Right Space Right
  editor_wait_cell 42 7 "┼"
  editor_wait_cells 39 7 " █▒┼"
  # The cursor mark blinks, white on blue.
  harness_row_styled 8 | grep -qE $'\e\\[5m(\e\\[[0-9;]*m)*┼' ||
    harness_fail "the cursor mark does not blink: $(harness_row_styled 8 | cat -v)"
  # F1 opens the help; Esc closes it onto the board as it was.
  harness_keys F1
  editor_wait_row_has 5 "│>TARNWICK HELP"
  harness_keys Escape
  editor_wait_row_has 19 "F1 ) Help"
  editor_wait_cell 42 7 "┼"
  editor_wait_cells 39 7 " █▒┼"
  harness_keys q
  expect_quiet_end "Q ($sound)" 0
  harness_wait_for "Unsaved changes kept in unsaved.tmk"
  harness_expect_equal "files the editor left" "help.dat unsaved.tmk" "$(ls "$GAME_HOME" | paste -sd ' ')"
  rm -f "$GAME_HOME/unsaved.tmk"
done

# Esc at once after the room name, and an empty save name, end the editor as well.
editor_start "$(editor_with TARNWICK_SOUND=off)" "Short Visit"
harness_keys Escape
expect_quiet_end "Esc" 0
editor_start "$(editor_with TARNWICK_SOUND=off)"
harness_keys Enter
editor_wait_row_has 18 "├─<<< Untitled >>>"
harness_keys s
editor_wait_row_has 16 "Enter save name: "
harness_keys Enter
expect_quiet_end "an empty save name" 0
harness_expect_equal "files after an empty save name" "help.dat" "$(ls "$GAME_HOME")"

# ---- Ctrl-C wherever the editor waits for a key --------------------------------------------
at_name_prompt() {
  harness_type "half a name"
  editor_wait_row_has 16 "Enter Name for room: half a name"
}
in_key_loop() {
  editor_name_room "Room"
  harness_keys Right
  editor_wait_cell 40 7 "┼"
}
in_type_menu() {
  editor_name_room "Room"
  harness_keys t 2
  editor_wait_row_has 19 "R) Ruffian"
}
in_character_picker() {
  editor_name_room "Room"
  harness_keys t 3 o
  editor_wait_row_has 5 "│☺☻♥♦♣♠"
  harness_keys Down
  editor_wait_row_has 6 "│◄↕‼¶§▬↨↑↓→←"
}
in_script_editor() {
  editor_name_room "Room"
  harness_keys t 3 o Enter
  editor_wait_row_has 5 "│>@noname"
  harness_type '$half a line'
  editor_wait_row_has 5 '│>$half a line@noname'
}
at_save_prompt() {
  editor_name_room "Room"
  harness_keys s
  editor_wait_row_has 16 "Enter save name: "
  harness_type "never"
  editor_wait_row_has 16 "Enter save name: never"
}
in_file_picker() {
  editor_name_room "Room"
  harness_keys o
  editor_wait_row_has 5 "│><..>"
}
in_help() {
  editor_name_room "Room"
  harness_keys F1
  editor_wait_row_has 5 "│>TARNWICK HELP"
}
for place in at_name_prompt in_key_loop in_type_menu in_character_picker in_script_editor \
  at_save_prompt in_file_picker in_help; do
  editor_start "$(editor_with TARNWICK_SOUND=off)"
  "$place"
  harness_keys C-c
  expect_quiet_end "Ctrl-C $place" 130
done
harness_expect_equal "files after Ctrl-C" "help.dat" "$(ls "$GAME_HOME")"

# A closed window (hang-up) while editing.
editor_start "$(editor_with TARNWICK_SOUND=off)"
in_key_loop
kill -s HUP "$(harness_pid)"
expect_quiet_end "SIGHUP" $((128 + $(kill -l HUP)))

# F1 is not trapped at the two prompts: the prompt and the typing stay where they were.
editor_start "$(editor_with TARNWICK_SOUND=off)"
harness_type "Tarn"
harness_keys F1
harness_type " Hall"
editor_wait_row_has 16 "│█Enter Name for room: Tarn Hall█"
editor_wait_text_cursor 16 33
harness_keys Enter
editor_wait_row_has 18 "├─<<< Tarn Hall >>>"
editor_wait_text_cursor hidden
harness_keys Right
editor_wait_cell 40 7 "┼"
harness_keys s
editor_wait_row_has 16 "Enter save name: "
harness_type "my"
harness_keys F1
harness_type "room"
editor_wait_row_has 16 "│█Enter save name: myroom"
editor_wait_text_cursor 16 26
editor_wait_cells 39 7 " ┼ "
harness_keys Enter
editor_wait_until "myroom.tmk in the folder" test -s "$GAME_HOME/myroom.tmk"
harness_keys Escape
expect_quiet_end "F1 at the prompts" 0

harness_finish
