#!/usr/bin/env bash
# The editor's pointer in a terminal as quick hands and other terminals use it: the terminal is
# asked for button-event reports in SGR's form; a click whose press and release come in one
# write places the brush, a quick drag written at once paints every cell it passes, in SGR's form
# and in the older one alike; the right button picks up; reports split in transit, sequences the
# editor does not know and reports in other encodings neither quit nor act as keys.
set -u
source "$(dirname "$0")/tmux_harness.sh"
source "$(dirname "$0")/editor_support.sh"
editor_setup "$1"

# Bytes written to the terminal at once, as a terminal writes what it reports.
write_at_once() {
  harness_tmux send-keys -t e2e -l -- "$1"
}
# Board cell (x, y) stands at screen column x + 1, row y + 1.
sgr() {  # button x y M|m
  printf '\e[<%d;%d;%d%s' "$1" $(($2 + 1)) $(($3 + 1)) "$4"
}
older() {  # button x y: the button code, column and row, each plus 32
  printf '\e[M%b' "$(printf '\\x%x\\x%x\\x%x' $((32 + $1)) $((33 + $2)) $((33 + $3)))"
}
sgr_click() { printf '%s%s' "$(sgr 0 "$1" "$2" M)" "$(sgr 0 "$1" "$2" m)"; }
older_click() { printf '%s%s' "$(older 0 "$1" "$2")" "$(older 3 "$1" "$2")"; }
# A stroke from (x, y) right to x2, then down to y2: lost reports would cut the corner.
stroke() {  # form x y x2 y2
  local form=$1 x=$2 y=$3 x2=$4 y2=$5 bytes i
  if [ "$form" = sgr ]; then bytes=$(sgr 0 "$x" "$y" M); else bytes=$(older 0 "$x" "$y"); fi
  for ((i = x + 1; i <= x2; ++i)); do
    if [ "$form" = sgr ]; then bytes+=$(sgr 32 "$i" "$y" M); else bytes+=$(older 32 "$i" "$y"); fi
  done
  for ((i = y + 1; i <= y2; ++i)); do
    if [ "$form" = sgr ]; then bytes+=$(sgr 32 "$x2" "$i" M); else bytes+=$(older 32 "$x2" "$i"); fi
  done
  if [ "$form" = sgr ]; then bytes+=$(sgr 0 "$x2" "$y2" m); else bytes+=$(older 3 "$x2" "$y2"); fi
  write_at_once "$bytes"
}
cursor_at() {
  editor_wait_until "the cursor at ($1, $2)" editor_cell_is "$1" "$2" "┼"
}

harness_start "$(editor_in_home "$TARN_ED" TARNWICK_SOUND=off)"
editor_wait_row_has 16 "Enter Name for room: "
editor_name_room "Quick Hands"
harness_expect_equal "button-event reports asked for" 1 "$(harness_pane '#{mouse_button_flag}')"
harness_expect_equal "SGR reports asked for" 1 "$(harness_pane '#{mouse_sgr_flag}')"

# A Solid brush.
harness_keys t 1
editor_wait_row_has 19 "F) Fake   N) Normal"
harness_keys s Escape
editor_wait_row_has 16 "│█C) Change Foreground Color"

# Press and release in one write: the first click moves the cursor, the second places the brush.
for form in sgr older; do
  y=$([ "$form" = sgr ] && echo 10 || echo 12)
  write_at_once "$("${form}_click" 5 "$y")"
  cursor_at 5 "$y"
  write_at_once "$("${form}_click" 5 "$y")"
  write_at_once "$("${form}_click" 7 "$y")"
  cursor_at 7 "$y"
  editor_wait_cells 5 "$y" "█ ┼"
done

# Quick strokes, every report in one write.
stroke sgr 20 2 30 5
cursor_at 30 5
editor_wait_cells 20 2 "███████████"
for y in 3 4; do editor_wait_cells 20 "$y" "          █"; done
stroke older 40 2 50 5
cursor_at 50 5
editor_wait_cells 40 2 "███████████"
for y in 3 4; do editor_wait_cells 40 "$y" "          █"; done

# The right button picks up what lies under it, in either form: a Breakable wall at (60, 8).
harness_keys t 1
editor_wait_row_has 19 "F) Fake   N) Normal"
harness_keys b Escape
editor_wait_row_has 16 "│█C) Change Foreground Color"
write_at_once "$(sgr_click 60 8)"
cursor_at 60 8
write_at_once "$(sgr_click 60 8)"
write_at_once "$(sgr_click 62 8)"
cursor_at 62 8
editor_wait_cell 60 8 "▒"
harness_keys t 1
editor_wait_row_has 19 "F) Fake   N) Normal"
harness_keys s Escape
editor_wait_row_has 16 "$(line █ 11) █ "
for form in sgr older; do
  if [ "$form" = sgr ]; then bytes="$(sgr 2 60 8 M)$(sgr 2 60 8 m)"; else bytes="$(older 2 60 8)$(older 3 60 8)"; fi
  write_at_once "$bytes"
  editor_wait_row_has 16 "$(line █ 11) ▒ "
  harness_keys t 1
  editor_wait_row_has 19 "F) Fake   N) Normal"
  harness_keys s Escape
  editor_wait_row_has 16 "$(line █ 11) █ "
done

# Sequences the editor does not know, and reports in another encoding: nothing happens, and the
# editor goes on (a later click still places).
write_at_once $'\e[99~'
write_at_once $'\e[1;5A\e[I\e[32;10;5M\e[<0;10M'
# A report split in transit, its halves 100 ms apart.
write_at_once "$(sgr 0 5 6 M | head -c 6)"
sleep 0.1
write_at_once "$(sgr 0 5 6 M | tail -c +7)$(sgr 0 5 6 m)"
cursor_at 5 6
write_at_once "$(older 0 5 6 | head -c 4)"
sleep 0.1
write_at_once "$(older 0 5 6 | tail -c +5)$(older 3 5 6)"
write_at_once "$(sgr_click 7 6)"
cursor_at 7 6
editor_wait_cells 5 6 "█ ┼"
harness_expect_equal "the editor after stray sequences" "" "$(cat "$HARNESS_DIR/status" 2>/dev/null)"
harness_expect_row 18 "├─<<< Quick Hands >>>$(line ─ 58)┤"

harness_keys Escape
harness_expect_equal "status after Esc" 0 "$(harness_wait_exit)"
harness_expect_terminal_restored

# The picture centred on a large terminal of a light background (20 columns and 7 rows in): a
# click acts on the cell it lands on.
HARNESS_COLUMNS=120 HARNESS_ROWS=40 HARNESS_BACKGROUND=colour231 \
  harness_start "$(editor_in_home "$TARN_ED" TARNWICK_SOUND=off)"
harness_wait_for "Enter Name for room: "
harness_type "Centred"
harness_keys Enter
harness_wait_for "<<< Centred >>>"
write_at_once $'\e[<0;26;13M\e[<0;26;13m'
centred_cursor() { [ "$(harness_row 13)" = "$(line ' ' 20)│    ┼$(line ' ' 73)│" ]; }
harness_wait_until "the cursor on the cell clicked, centred" centred_cursor
harness_keys Escape
harness_expect_equal "status after Esc, centred" 0 "$(harness_wait_exit)"
harness_finish
