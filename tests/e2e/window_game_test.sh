#!/usr/bin/env bash
# The game in a window of its own on an X server: the picture pixel for pixel as the window's
# raster draws the game's page (made by game_picture), its place at 4:3 in a resized window, the
# player walked with keys, F4 between 400 and 350 scan lines, and F2 X.
#   window_game_test.sh <tarnwick> <game_picture>
set -u
source "$(dirname "$0")/tmux_harness.sh"
source "$(dirname "$0")/window_harness.sh"
source "$(dirname "$0")/game_harness.sh"
game=$(game_absolute "$1")
picture=$(game_absolute "$2")

# The game's page after the keys, as the window shows it at the given size.
expected() {
  local name=$1 size=$2
  shift 2
  "$picture" "$HARNESS_DIR/$name.png" "$size" "$@" || harness_fail "game_picture $name"
  printf '%s' "$HARNESS_DIR/$name.png"
}

folder=$(game_folder game data)
# --- Without a display: a clear message, and no game that shows nothing. ---
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER TARNWICK_SCREEN=window TARNWICK_SOUND=off \
  "$game" </dev/null >/dev/null 2>"$HARNESS_DIR/no-display" || status=$?
harness_expect_equal "the exit status without a display" 1 "$status"
grep -q "^Tarnwick: cannot open a window: there is no display" "$HARNESS_DIR/no-display" ||
  harness_fail "no word about the display: $(cat "$HARNESS_DIR/no-display")"

window_start "$folder" "$game" || harness_finish
harness_expect_equal "the window's size" "960x720" \
  "$(xdotool getwindowgeometry "$WINDOW_ID" | sed -n 's/.*Geometry: //p')"
window_wait_picture "the start-up page" "$(expected start 960x720)"

# --- The frame and the title row in the text-mode colours, and nothing else. ---
row_band() {  # text rows $1..$2 of 25 across the whole 960 x 720 picture
  printf '960x%d+0+%d' $(((($2 - $1 + 1) * 720) / 25 - 2)) $(((($1 - 1) * 720) / 25 + 1))
}
harness_expect_equal "colours of the whole window" "#000000 #0000AA #FFFF55 #FFFFFF" \
  "$(window_colours 960x720+0+0)"
harness_expect_equal "colours of the title row" "#0000AA #FFFFFF" "$(window_colours "$(row_band 18 18)")"
harness_expect_equal "colours of the top border" "#0000AA #FFFFFF" "$(window_colours "$(row_band 1 1)")"
harness_expect_equal "colours of the bottom border" "#0000AA #FFFFFF" \
  "$(window_colours "$(row_band 23 23)")"
harness_expect_equal "colours of the empty board" "#000000" "$(window_colours 900x300+40+100)"

# --- A wider window: the picture keeps 4:3, centred, black at the sides. ---
window_resize 1200 720
window_wait_picture "the page at 4:3 in a wider window" "$(expected wide 1200x720)"
harness_expect_equal "colours left of the picture" "#000000" "$(window_colours 120x720+0+0)"
harness_expect_equal "colours right of the picture" "#000000" "$(window_colours 120x720+1080+0)"

# --- Keys typed into the window walk the player, one step at a time. ---
steps=()
for n in 1 2 3; do
  steps+=(Right)
  window_keys Right
  window_wait_picture "the player after $n steps" "$(expected "step$n" 1200x720 "${steps[@]}")"
done

# --- F4: 350 scan lines, 8 x 14 cells in their own glyphs, in the same place; and back. ---
window_keys F4
window_wait_picture "the page at 350 scan lines" "$(expected mode350 1200x720 "${steps[@]}" F4)"
harness_expect_equal "colours left of the picture at 350 lines" "#000000" \
  "$(window_colours 120x720+0+0)"
four_hundred=$(expected mode400 1200x720 "${steps[@]}" F4 F4)
harness_expect_equal "the picture at 350 lines differs from 400" 1 \
  "$(($(compare -metric AE "$HARNESS_DIR/mode350.png" "$four_hundred" null: 2>&1) > 10000))"
window_keys F4
window_wait_picture "the page at 400 scan lines again" "$four_hundred"

# --- F2 X: the menu, then the game ends as it always does; nothing on the terminal. ---
window_keys F2
window_wait_picture "the menu" "$(expected menu 1200x720 "${steps[@]}" F4 F4 F2)"
window_keys x
window_wait_exit
harness_expect_equal "the game's exit status" 0 "$WINDOW_STATUS"
harness_expect_equal "what the game wrote on stderr" "" "$(cat "$WINDOW_STDERR")"
harness_expect_equal "the settings it wrote" " 500  1  0 " "$(tr -d '\r\n' <"$folder/Config.dat")"
harness_finish
