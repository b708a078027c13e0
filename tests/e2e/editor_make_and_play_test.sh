#!/usr/bin/env bash
# A designer makes a board with ./edit (walls drawn and joined, a Ruffian, a key, a door, a
# scripted object, the player's start), saves it and quits; the file holds what was drawn; then
# ./play opens it: the player starts on the saved start, takes the key, opens the door and the
# object's script answers the touch with its text window.
set -u
source "$(dirname "$0")/tmux_harness.sh"
source "$(dirname "$0")/editor_support.sh"
editor_setup "$1"

# Row 16 of the editing screen with the brush sample.
brush_row() {
  echo "│█C) Change Foreground Color    B) Change Background Color$(line █ 11) $1 $(line █ 7)│"
}
type_menu="1) Terrain    2) Creature    3) Objects    4) Other"

# ---- The editor ---------------------------------------------------------------------------
harness_start "$(editor_launcher edit)"
editor_wait_row_has 16 "Enter Name for room: "
harness_type "Tarn Hall"
editor_wait_row_has 16 "Enter Name for room: Tarn Hall"
harness_keys Enter
editor_wait_row 18 "├─<<< Tarn Hall >>>$(line ─ 60)┤"
editor_wait_row 16 "$(brush_row ▓)"
editor_wait_row 17 "│█Q) Quits    S) Save Board    O) Open Board    T) Type    J) Object██G) Play██│"
editor_wait_row 21 "│█') Refresh Screen    \\) Board Options████K) Block  P) Paste  M) Map  N) New$(line █ 2)│"

# The Line brush: T 1 L, Esc.
harness_keys t
editor_wait_row_has 19 "$type_menu"
harness_keys 1
editor_wait_row_has 19 "F) Fake   N) Normal   S) Solid   P) Space   B) Breakable   L) Line   W) Water"
editor_wait_row 20 "│A) Passage (Not functional yet)   D) Double Lines$(line █ 29)│"
harness_keys l Escape
editor_wait_row 16 "$(brush_row '#')"

# From the start at (39, 7) to (50, 3); then a 5 x 5 box in draw mode, back to (50, 3).
editor_keys_times Right 11
editor_keys_times Up 4
editor_wait_cell 50 3 "┼"
harness_keys Tab
editor_keys_times Right 4
editor_keys_times Down 4
editor_keys_times Left 4
editor_keys_times Up 4
# While drawing, the cells show the brush's own glyph and no cursor mark.
editor_wait_cell 50 3 "#"
editor_wait_cells 50 3 "#####"
for y in 4 5 6; do editor_wait_cells 50 "$y" "#   #"; done
editor_wait_cells 50 7 "#####"
# Draw mode off: the lines join, and the cursor mark stands on the corner.
harness_keys Tab
editor_wait_cell 51 3 "─"
editor_wait_cells 50 3 "┼───┐"
for y in 4 5 6; do editor_wait_cells 50 "$y" "│   │"; done
editor_wait_cells 50 7 "└───┘"

# A Ruffian in the middle of the box: T 2 R, Esc, space.
editor_keys_times Right 2
editor_keys_times Down 2
editor_wait_cell 52 5 "┼"
harness_keys t
editor_wait_row_has 19 "$type_menu"
harness_keys 2
editor_wait_row_has 19 "R) Ruffian"
harness_keys r Escape
editor_wait_row 16 "$(brush_row ♣)"
harness_keys Space
editor_wait_cell 52 5 "♣"
editor_wait_cells 50 3 "┌───┐"

# The player's start at (30, 10): T 3 P, Esc closes the sub-menu and Esc the type menu.
editor_keys_times Left 22
editor_keys_times Down 5
editor_wait_cell 30 10 "┼"
harness_keys t
editor_wait_row_has 19 "$type_menu"
harness_keys 3
editor_wait_row_has 19 "P) Player   O) Object"
harness_keys p Escape
harness_keys Escape
# Blue (C twice from white), then a key at (31, 10) and a door at (32, 10).
harness_keys c c Right
editor_wait_cell 31 10 "┼"
editor_wait_cells 30 10 "☻┼"
harness_keys t
editor_wait_row_has 19 "$type_menu"
harness_keys 4
editor_wait_row_has 19 "T) Torch   A) Ammo   G) Gem   D) Door   K) Key"
harness_keys k Escape
editor_wait_row 16 "$(brush_row √)"
harness_keys Space
editor_wait_cell 31 10 "√"
harness_keys Right t
editor_wait_row_has 19 "$type_menu"
harness_keys 4
editor_wait_row_has 19 "T) Torch   A) Ammo   G) Gem   D) Door   K) Key"
harness_keys d Escape
editor_wait_row 16 "$(brush_row ◘)"
harness_keys Space
editor_wait_cell 32 10 "◘"

# An object at (34, 10): T 3 O, the character picker (Enter keeps ☺), the script editor.
harness_keys Right Right
editor_wait_cell 34 10 "┼"
harness_keys t
editor_wait_row_has 19 "$type_menu"
harness_keys 3
editor_wait_row_has 19 "P) Player   O) Object"
harness_keys o
editor_wait_row_has 5 "│☺☻♥♦♣♠███████♫☼►│"
editor_wait_row 4 "│$(line ' ' 49)┌───┐    ┌$(line ─ 16)┐  │"
harness_keys Enter
editor_wait_row 5 "│        │>@noname$(line ' ' 52)│        │"
# Down and Enter open a line after the current one; each new line is typed on the marker row.
script=("#end" ";touch" "\$Welcome to Tarn Hall!" "#end")
for text in "${script[@]}"; do
  harness_keys Down Enter
  editor_wait_row 5 "│        │>$(line ' ' 59)│        │"
  harness_type "$text"
  editor_wait_row_has 5 "│>$text"
done
# Up scrolls the whole script back under the marker.
editor_keys_times Up 4
editor_wait_row_has 5 "│>@noname"
row=6
for text in "${script[@]}"; do
  editor_wait_row "$row" "│        │ $text$(line ' ' $((59 - ${#text})))│        │"
  row=$((row + 1))
done
# Esc keeps the script, and the sub-menu that still waits is on screen again; Esc closes it, and
# the type menu shows that it waits; Esc closes that too; space places the object.
harness_keys Escape
editor_wait_row_has 19 "│P) Player   O) Object"
harness_keys Escape
editor_wait_row_has 19 "│1) Terrain    2) Creature    3) Objects    4) Other"
harness_keys Escape
editor_wait_row_has 19 "F1 ) Help"
editor_wait_row 16 "$(brush_row ☺)"
harness_keys Space
editor_wait_cell 34 10 "☺"
editor_wait_cells 30 10 "☻√◘ ☺"

# Save as "tarnhall": ".tmk" is added; the hint line comes back.
harness_keys s
editor_wait_row_has 16 "Enter save name: "
harness_type "tarnhall"
editor_wait_row_has 16 "Enter save name: tarnhall"
harness_keys Enter
editor_wait_row 16 "$(brush_row ☺)"
editor_wait_until "tarnhall.tmk to be written" test -s "$GAME_HOME/tarnhall.tmk"
harness_keys Escape
harness_expect_equal "status of ./edit after Esc" 0 "$(harness_wait_exit)"
harness_expect_terminal_restored

# ---- The file -----------------------------------------------------------------------------
board=$GAME_HOME/tarnhall.tmk
# The one new file beside the shipped ones that ./edit put there.
harness_expect_equal "new files in the game folder" "tarnhall.tmk" \
  "$(cd "$GAME_HOME" && for f in *; do [ -e "$EDITOR_SOURCE_ROOT/data/$f" ] || echo "$f"; done)"
harness_expect_equal "format version" "1.71" "$(board_value "$board" 1)"
harness_expect_equal "board name" "Tarn Hall" "$(board_line "$board" 2)"
harness_expect_equal "player start" "30 10" "$(board_value "$board" 3) $(board_value "$board" 4)"
for x in 50 51 52 53 54; do
  harness_expect_equal "box top ($x, 3)" "6 15 0" "$(board_cell "$board" "$x" 3)"
  harness_expect_equal "box bottom ($x, 7)" "6 15 0" "$(board_cell "$board" "$x" 7)"
done
for y in 4 5 6; do
  harness_expect_equal "box left (50, $y)" "6 15 0" "$(board_cell "$board" 50 "$y")"
  harness_expect_equal "box right (54, $y)" "6 15 0" "$(board_cell "$board" 54 "$y")"
  harness_expect_equal "inside the box (52, $y)" "2 0 0" "$(board_cell "$board" 52 "$y")"
done
# Records: every value of a record on its own line.
record() {
  local first=$1 count=$2 values=()
  for ((n = 0; n < count; ++n)); do values+=("$(board_value "$board" $((first + n)))"); done
  echo "${values[*]}"
}
creatures=$((14 + 78 * 13 * 3))
harness_expect_equal "creature count" 20 "$(board_value "$board" "$creatures")"
harness_expect_equal "the Ruffian" "3 52 5 15 0" "$(record $((creatures + 1)) 5)"
harness_expect_equal "second creature slot" "0 0 0 0 0" "$(record $((creatures + 8)) 5)"
items=$((creatures + 1 + 20 * 7))
harness_expect_equal "item count" 50 "$(board_value "$board" "$items")"
harness_expect_equal "the key" "4 31 10 1 0" "$(record $((items + 1)) 5)"
harness_expect_equal "the door" "5 32 10 1 0" "$(record $((items + 6)) 5)"
objects=$((items + 1 + 50 * 5))
harness_expect_equal "object count" 10 "$(board_value "$board" "$objects")"
harness_expect_equal "object name" "noname         " "$(board_line "$board" $((objects + 1)))"
harness_expect_equal "object x, y, colours, glyph, lines" "34 10 1 0 1 5" "$(record $((objects + 2)) 6)"
harness_expect_equal "script" "@noname|#end|;touch|\$Welcome to Tarn Hall!|#end" \
  "$(for n in 0 1 2 3 4; do board_line "$board" $((objects + 8 + n)); done | paste -sd '|')"
harness_expect_equal "lines end with CR LF" 0 "$(grep -cv $'\r$' "$board")"

# ---- The game -----------------------------------------------------------------------------
harness_start "$(editor_launcher play)"
editor_wait_row_has 20 "F2) Menu"
harness_keys F2
editor_wait_row_has 5 "O) Open"
harness_keys o
editor_pick_file tarnhall.tmk
harness_keys Enter
editor_wait_row_has 18 "├─<<< Tarn Hall >>>"
player_at 30 10
editor_wait_cell 30 10 "☻"
editor_wait_cells 31 10 "√◘ ☺"
editor_wait_cells 50 3 "┌───┐"
editor_wait_cells 50 7 "└───┘"

# The key is taken: its mark appears among the keys.
harness_keys Right
player_at 31 10
editor_wait_row 17 "│█Score:     0    Torches:     0    Gems:     0$(line █ 22)│ √$(line █ 7)│"
# The blue door opens with the blue key, which is used up.
harness_keys Right
player_at 32 10
editor_wait_row 17 "│█Score:     0    Torches:     0    Gems:     0$(line █ 22)│ $(line █ 8)│"
harness_keys Right
player_at 33 10
# Bumping into the object: its touch handler opens the text window.
harness_keys Right
editor_wait_row 5 "│        │Welcome to Tarn Hall!$(line ' ' 39)│        │"
harness_keys Enter
editor_wait_cell 34 10 "☺"
player_at 33 10

harness_keys F2
editor_wait_row_has 4 "X) Exit"
harness_keys x
harness_expect_equal "status of ./play after F2 X" 0 "$(harness_wait_exit)"
harness_expect_terminal_restored
harness_expect_equal "temp.dat after F2 X" "" "$(cd "$GAME_HOME" && ls temp.dat 2>/dev/null)"

harness_finish
