#!/usr/bin/env bash
# A signal on any kind of screen gives the terminal back: SIGINT, SIGTERM and SIGHUP end the
# program through its own way out, SIGQUIT and the crash signals SIGSEGV and SIGABRT after the
# terminal is restored; each ends with 128 + its number. One kind of screen a run:
#   signal_matrix_test.sh <build folder>/tarnwick game|menu|picker|help|script_window
#   signal_matrix_test.sh <build folder>/tarn_ed editor|script_editor|character_picker
set -u
source "$(dirname "$0")/tmux_harness.sh"
source "$(dirname "$0")/game_harness.sh"
source "$(dirname "$0")/editor_support.sh"
program=$(game_absolute "$1")
screen=$2
signals=(INT TERM HUP QUIT SEGV ABRT)

# The program in its own folder, silent, and with no core file left should a signal dump one.
program_in() {
  printf '%s' "env -C $(printf %q "$1") TARNWICK_SOUND=off sh -c 'ulimit -c 0; exec \"\$0\"' $(printf %q "$program")"
}

start_game() {
  local folder
  folder=$(game_folder "$1" data)
  # The start beside the hermit of First Steps, whose message opens at the first step up.
  sed '3s/.*/ 9 \r/;4s/.*/ 5 \r/' "$GAME_DATA_DIR/start.tbk" >"$folder/hermit.tbk"
  harness_start "$(program_in "$folder")"
  harness_wait_for "F2) Menu"
}

open_editor() {
  local folder=$HARNESS_DIR/$1
  mkdir -p "$folder"
  editor_start "$(program_in "$folder")" Room
}

on_game() { start_game "$1"; }
on_menu() {
  start_game "$1"
  game_menu
}
on_picker() {
  on_menu "$1"
  harness_keys o
  harness_wait_until "the file picker" game_picker_shown
}
on_help() {
  start_game "$1"
  harness_keys F1
  harness_wait_for "TARNWICK HELP"
}
on_script_window() {
  start_game "$1"
  game_open hermit.tbk
  harness_wait_for "<<< First Steps >>>"
  game_read_message Up "Welcome to Tarnwick, traveller!"
}
on_editor() { open_editor "$1"; }
on_script_editor() {
  open_editor "$1"
  harness_keys t 3 o Enter
  editor_wait_row_has 5 "│>@noname"
}
on_character_picker() {
  open_editor "$1"
  harness_keys t 3 o
  editor_wait_row_has 5 "│☺☻♥♦♣♠"
}

declare -F "on_$screen" >/dev/null || { echo "no such screen: $screen" >&2; exit 2; }
for signal in "${signals[@]}"; do
  "on_$screen" "$screen-$signal" || continue
  kill -s "$signal" "$(harness_pid)"
  harness_expect_equal "status after SIG$signal on the $screen" \
    "$((128 + $(kill -l "$signal")))" "$(harness_wait_exit)"
  harness_expect_terminal_restored
done

harness_finish
