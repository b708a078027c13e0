# Helpers for the editor's end-to-end tests, on top of tmux_harness.sh. Source both:
#
#   source tests/e2e/tmux_harness.sh
#   source tests/e2e/editor_support.sh
#   editor_setup "$1"                 # $1: the tarn_ed under test; sets the names below
#   editor_start "$(editor_in_home "$TARN_ED" TARNWICK_SOUND=off)" "Room"   # and names the room
#   editor_wait_row 16 "│█Enter Name for room: ..."
#   editor_wait_cell 40 7 "#"         # board cell (x, y), shown at row y + 1, column x + 1
#
# editor_setup sets:
#   TARN_ED, TARNWICK   the two programs of the build under test
#   GAME_HOME           an empty game folder, used as $TARNWICK_HOME
#   LAUNCH_ROOT         a tree of links to ./play, ./edit, tools/ and data/ of the source tree,
#                       whose build/ is the build under test, so the launchers start these
#                       programs and never build or use the source tree's own build/
# shellcheck shell=bash

# Screen text is compared character by character, so the shell's own strings must be UTF-8.
export LC_ALL=C.UTF-8

EDITOR_SOURCE_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

editor_setup() {
  TARN_ED=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
  TARNWICK=$(dirname "$TARN_ED")/tarnwick
  [ -x "$TARNWICK" ] || harness_fail "no tarnwick beside $TARN_ED"
  GAME_HOME=$HARNESS_DIR/home
  LAUNCH_ROOT=$HARNESS_DIR/root
  mkdir -p "$GAME_HOME" "$LAUNCH_ROOT/tools"
  ln -s "$EDITOR_SOURCE_ROOT/play" "$EDITOR_SOURCE_ROOT/edit" "$LAUNCH_ROOT/"
  ln -s "$EDITOR_SOURCE_ROOT/tools/common.sh" "$LAUNCH_ROOT/tools/common.sh"
  ln -s "$EDITOR_SOURCE_ROOT/data" "$LAUNCH_ROOT/data"
  ln -s "$(dirname "$TARN_ED")" "$LAUNCH_ROOT/build"
}

# A command line for harness_start: the program started in the game folder, with the NAME=value
# settings given after it.
editor_in_home() {
  local program=$1
  shift
  printf 'env -C %q' "$GAME_HOME"
  printf ' %q' "$@" "$program"
}

# A command line for harness_start: a launcher (play or edit) of the link tree, on the game folder.
editor_launcher() {
  printf 'env TARNWICK_HOME=%q TARNWICK_SOUND=off %q' "$GAME_HOME" "$LAUNCH_ROOT/$1"
}

# Starts the editor's command line and waits for it to ask for the room's name; with a name
# given, names the room and waits for the editing screen.
editor_start() {
  harness_start "$1"
  editor_wait_row_has 16 "Enter Name for room: "
  [ -z "${2:-}" ] || editor_name_room "$2"
}

editor_name_room() {
  harness_type "$1"
  harness_keys Enter
  editor_wait_row_has 18 "├─<<< $1 >>>"
  editor_wait_row_has 16 "│█C) Change Foreground Color"
}

# In the game the editor hands over to: waits until the status panel shows the player at (x, y).
player_at() {
  editor_wait_row_has 16 "Player (x, y): $(printf '%2d / %2d' "$1" "$2")"
}

# Polls like harness_wait_until, but a wait that fails ends the test at once (with the screen
# shown): every later step builds on what the wait was for.
editor_wait_until() {
  harness_wait_until "$@" || harness_finish
}

editor_row_is() {
  [ "$(harness_row "$1")" = "$2" ]
}

editor_row_has() {
  harness_row "$1" | grep -qF -- "$2"
}

# Waits until row n reads exactly the text (trailing blanks ignored).
editor_wait_row() {
  editor_wait_until "row $1 to read [$2]" editor_row_is "$1" "$2"
}

# Waits until row n holds the text somewhere.
editor_wait_row_has() {
  editor_wait_until "row $1 to hold [$2]" editor_row_has "$1" "$2"
}

# The character shown for board cell (x, y).
editor_cell() {
  local line
  line=$(harness_capture -S "$2" -E "$2")
  printf '%s' "${line:$1:1}"
}

editor_cell_is() {
  [ "$(editor_cell "$1" "$2")" = "$3" ]
}

editor_wait_cell() {
  editor_wait_until "cell ($1, $2) to show [$3]" editor_cell_is "$1" "$2" "$3"
}

# The cells from (x, y) to the right, as one string.
editor_cells() {
  local line
  line=$(harness_capture -S "$2" -E "$2")
  printf '%s' "${line:$1:$3}"
}

editor_cells_are() {
  [ "$(editor_cells "$1" "$2" "${#3}")" = "$3" ]
}

# Waits until the cells from (x, y) to the right read the text. Every check of the screen waits,
# so that a frame the terminal has only partly received is never taken for the program's last.
editor_wait_cells() {
  editor_wait_until "cells from ($1, $2) to read [$3]" editor_cells_are "$1" "$2" "$3"
}

editor_pane_is() {
  [ "$(harness_pane "$1")" = "$2" ]
}

# Waits until the terminal's cursor is shown at the screen position (row, column), or hidden
# when only "hidden" is given.
editor_wait_text_cursor() {
  if [ "$1" = hidden ]; then
    editor_wait_until "the text cursor to be hidden" editor_pane_is '#{cursor_flag}' 0
  else
    editor_wait_until "the text cursor at row $1, column $2" editor_pane_is \
      '#{cursor_flag} #{cursor_y} #{cursor_x}' "1 $(($1 - 1)) $(($2 - 1))"
  fi
}

# Presses one key n times, in one go.
editor_keys_times() {
  local key=$1 count=$2 keys=()
  for ((n = 0; n < count; ++n)); do keys+=("$key"); done
  harness_keys "${keys[@]}"
}

# A row of the file picker's list: the marker (">" on the top row, else a blank) and the entry.
editor_picker_row() {
  printf '         │%s%s%*s│' "$1" "$2" $((59 - ${#2})) ''
}

# The row on which the file picker lists the entry below its top row; fails while it does not.
editor_picker_row_of() {
  local row
  for ((row = 6; row <= 19; ++row)); do
    if editor_row_is "$row" "$(editor_picker_row ' ' "$1")"; then
      echo "$row"
      return 0
    fi
  done
  return 1
}

# In the file picker: moves the entry up to the top row, the one Enter takes.
editor_pick_file() {
  local name=$1 row
  editor_wait_row_has 5 "│><..>"
  editor_wait_until "$name in the file list" editor_picker_row_of "$name" >/dev/null
  row=$(editor_picker_row_of "$name")
  editor_keys_times Down $((row - 5))
  editor_wait_row 5 "$(editor_picker_row '>' "$name")"
}

# Value number n (1-based) of a board file, without its blanks and line end.
board_value() {
  sed -n "$2{s/\r\$//;s/^ *//;s/ *\$//;p;q}" "$1"
}

# A script line or name of a board file, as stored (only the line end removed).
board_line() {
  sed -n "$2{s/\r\$//;p;q}" "$1"
}

# Kind, foreground and background of cell (x, y) of a board file, as "kind fg bg".
board_cell() {
  local file=$1 x=$2 y=$3 first
  first=$((14 + ((y - 1) * 78 + (x - 1)) * 3))
  echo "$(board_value "$file" "$first") $(board_value "$file" $((first + 1))) $(board_value "$file" $((first + 2)))"
}
