#!/usr/bin/env bash
# The editor by the mouse in a terminal: a room drawn with drags, a door, a key and a Ruffian
# placed with clicks, the room marked with the mouse and copied twice, the board saved and played
# in the game; the terminal reports the pointer only while the editor runs, however it ends.
set -u
source "$(dirname "$0")/tmux_harness.sh"
source "$(dirname "$0")/editor_support.sh"
editor_setup "$1"

# The pane's TERM (tmux-256color) has curses ask for the normal mouse protocol: a button byte,
# then the column and the row, each plus 32. A move with the left button held has 32 added.
pointer_bytes() {
  local button=$1 column=$2 row=$3
  harness_tmux send-keys -t e2e -H 1b 5b 4d "$(printf '%x' $((32 + button)))" \
    "$(printf '%x' $((32 + column)))" "$(printf '%x' $((32 + row)))"
}
# Board cell (x, y) stands at screen column x + 1, row y + 1.
press_at() { pointer_bytes 0 $(($1 + 1)) $(($2 + 1)); }
drag_to() { pointer_bytes 32 $(($1 + 1)) $(($2 + 1)); }
release_at() { pointer_bytes 3 $(($1 + 1)) $(($2 + 1)); }
click_at() {
  press_at "$1" "$2"
  release_at "$1" "$2"
}
# A click on the cursor's cell places the brush; the first moves the cursor there.
place_at() {
  click_at "$1" "$2"
  editor_wait_until "the cursor at ($1, $2)" editor_cell_is "$1" "$2" "┼"
  click_at "$1" "$2"
}
click_screen() { pointer_bytes 0 "$2" "$1" && pointer_bytes 3 "$2" "$1"; }
brush() {
  harness_keys t "$1"
  harness_keys "$2" Escape
  [ "$1" = 3 ] && harness_keys Escape
  editor_wait_row_has 16 "Background Color"
}
start_editor() {
  harness_start "$(editor_in_home "$TARN_ED" TARNWICK_SOUND=off)"
  editor_wait_row_has 16 "Enter Name for room: "
  harness_type "$1"
  harness_keys Enter
  editor_wait_row_has 18 "<<< $1 >>>"
}

start_editor "Mouse Room"
harness_expect_equal "the terminal reports the pointer" 1 "$(harness_pane '#{mouse_any_flag}')"

# Solid walls around (10, 3) .. (15, 6), in one stroke.
brush 1 s
press_at 10 3
for corner in "15 3" "15 6" "10 6" "10 3"; do drag_to $corner; done
release_at 10 3
# The stroke ends on the corner it began at, where the cursor now stands.
editor_wait_cells 10 3 "┼█████"
for y in 4 5; do editor_wait_cells 10 "$y" "█    █"; done
editor_wait_cells 10 6 "██████"
# A door in the right wall (15, 4), a key at (12, 4), a Ruffian at (13, 5).
brush 4 d
place_at 15 4
brush 4 k
place_at 12 4
brush 2 r
place_at 13 5
click_at 30 10
editor_wait_until "the cursor at (30, 10)" editor_cell_is 30 10 "┼"
editor_wait_cells 10 4 "█ √  ◘"
editor_wait_cells 10 5 "█  ♣ █"

# K at the room's corner, the pointer at the opposite one, then C) Copy in the block's menu.
click_at 10 3
editor_wait_until "the cursor at (10, 3)" editor_cell_is 10 3 "┼"
harness_keys k
editor_wait_row_has 19 "Block: C) Copy"
press_at 15 6
release_at 15 6
click_screen 19 9
editor_wait_row_has 22 "Copied 6 x 4"
for target in "40 2" "60 8"; do
  set -- $target
  click_at "$1" "$2"
  editor_wait_until "the cursor at ($1, $2)" editor_cell_is "$1" "$2" "┼"
  harness_keys p
  editor_wait_row_has 22 "Pasted"
done
editor_wait_cells 40 2 "██████"
editor_wait_cells 40 3 "█ √  ◘"
editor_wait_cells 60 9 "█ √  ◘"
editor_wait_cells 60 10 "█  ♣ █"

harness_keys s
editor_wait_row_has 16 "Enter save name: "
harness_type "mouse"
harness_keys Enter
editor_wait_until "mouse.tmk to be written" test -s "$GAME_HOME/mouse.tmk"
harness_keys Escape
harness_expect_equal "status after Esc" 0 "$(harness_wait_exit)"
harness_expect_terminal_restored

# The three rooms of the file match cell for cell.
board=$GAME_HOME/mouse.tmk
for ((dy = 0; dy <= 3; ++dy)); do
  for ((dx = 0; dx <= 5; ++dx)); do
    room=$(board_cell "$board" $((10 + dx)) $((3 + dy)))
    harness_expect_equal "copy at (40, 2) + ($dx, $dy)" "$room" \
      "$(board_cell "$board" $((40 + dx)) $((2 + dy)))"
    harness_expect_equal "copy at (60, 8) + ($dx, $dy)" "$room" \
      "$(board_cell "$board" $((60 + dx)) $((8 + dy)))"
  done
done

# The game opens the board with its three rooms.
harness_start "$(editor_in_home "$TARNWICK" TARNWICK_SOUND=off)"
editor_wait_row_has 20 "F2) Menu"
harness_keys F2
editor_wait_row_has 5 "O) Open"
harness_keys o
editor_pick_file mouse.tmk
harness_keys Enter
editor_wait_row_has 18 "<<< Mouse Room >>>"
for x in 10 40; do editor_wait_cells "$x" $((x == 10 ? 3 : 2)) "██████"; done
editor_wait_cells 60 10 "█  ♣ █"
harness_keys F2 x
harness_wait_exit >/dev/null

# However the editor ends, the terminal reports no pointer afterwards.
for signal in INT TERM HUP; do
  start_editor "Signal $signal"
  kill -s "$signal" "$(harness_pid)"
  harness_expect_equal "status after SIG$signal" "$((128 + $(kill -l "$signal")))" \
    "$(harness_wait_exit)"
  harness_expect_terminal_restored
done

harness_finish
