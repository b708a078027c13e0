#!/usr/bin/env bash
# The board editor in a window of its own, and closing the window: the blinking text cursor at
# the room-name prompt, typing into the window, and a closed window ending either program as a
# closed terminal does, with nothing said; nothing is saved but the game on a board, which is
# kept in save.tws. A termination signal ends a window that sleeps with nothing due.
#   window_editor_test.sh <tarn_ed> <window_close>
set -u
source "$(dirname "$0")/tmux_harness.sh"
source "$(dirname "$0")/window_harness.sh"
source "$(dirname "$0")/game_harness.sh"
editor=$(game_absolute "$1")
close=$(game_absolute "$2")
game=$(dirname "$editor")/tarnwick

# Where two pictures differ, as WxH+X+Y.
changed_area() {
  convert "$1" "$2" -compose difference -composite -threshold 0 -format '%@' info: 2>/dev/null
}

# Pictures until one differs from the first; prints the area that changed.
blink_area() {
  local n
  window_picture "$HARNESS_DIR/blink0.png"
  for ((n = 1; n <= 20; ++n)); do
    sleep 0.1
    window_picture "$HARNESS_DIR/blink.png"
    if [ "$(compare -metric AE "$HARNESS_DIR/blink0.png" "$HARNESS_DIR/blink.png" null: 2>&1)" != 0 ]; then
      changed_area "$HARNESS_DIR/blink0.png" "$HARNESS_DIR/blink.png"
      return
    fi
  done
}

# The editor starts at 350 scan lines: 8 x 14 cells, each 12 x 28.8 pixels of the 960 x 720
# window. "Enter Name for room: " at row 16, column 3 leaves the cursor in column 24, on its
# lowest lines but one.
folder=$(game_folder editor)
window_start "$folder" "$editor" || harness_finish
harness_wait_until "the editor's picture" test -n "$(window_colours 960x720+0+0)"
# The cell spans x 276..287 and y 432..460; its lowest lines but one are below y 450.
IFS='x+' read -r width height x y <<<"$(blink_area)"
harness_expect_equal "the width of what blinks at the prompt" 12 "${width:-}"
harness_expect_equal "where it blinks" "276 yes" "${x:-} $([ "${y:-0}" -ge 450 ] && [ $((y + height)) -le 461 ] && echo yes)"

window_keys C a v e Return
# The prompt's cursor goes with the prompt.
cursor_gone() { [ -z "$(blink_area)" ]; }
harness_wait_until "the cursor to go with the prompt" cursor_gone

"$close" "$WINDOW_ID" || harness_fail "window_close"
window_wait_exit
harness_expect_equal "the editor's exit status when its window is closed" 129 "$WINDOW_STATUS"
harness_expect_equal "what the editor wrote on stderr" "" "$(cat "$WINDOW_STDERR")"
harness_expect_equal "the files in the editor's folder" "" "$(ls "$folder")"

folder=$(game_folder game data)
# The game's status panel, blue across the window's width, once the game has drawn its frame.
game_drawn() { [[ "$(window_colours 900x20+30+465)" == *"#0000AA"* ]]; }
window_start "$folder" "$game" || harness_finish
harness_wait_until "the game's first picture" game_drawn
"$close" "$WINDOW_ID" || harness_fail "window_close"
window_wait_exit
harness_expect_equal "the game's exit status when its window is closed" 129 "$WINDOW_STATUS"
harness_expect_equal "what the game wrote on stderr" "" "$(cat "$WINDOW_STDERR")"
harness_expect_equal "the settings file, untouched" " 500  1  0 " "$(tr -d '\r\n' <"$folder/Config.dat")"
[ -e "$folder/save.tws" ] && harness_fail "a game that never opened a board was kept"

# A termination signal ends the game at rest, where nothing is due and the window sleeps with
# no deadline.
window_start "$folder" "$game" || harness_finish
harness_wait_until "the game's first picture" game_drawn
kill -TERM "$WINDOW_PROGRAM_PID"
window_wait_exit
harness_expect_equal "the game's exit status after SIGTERM" 143 "$WINDOW_STATUS"
harness_expect_equal "what the game wrote on stderr after SIGTERM" "" "$(cat "$WINDOW_STDERR")"

# A game on a board is kept when its window is closed.
window_start "$folder" "$game" start.tbk || harness_finish
harness_wait_until "the game's first picture" game_drawn
"$close" "$WINDOW_ID" || harness_fail "window_close"
window_wait_exit
harness_expect_equal "the exit status of the game on a board" 129 "$WINDOW_STATUS"
grep -qx "title First Steps" "$folder/save.tws" 2>/dev/null ||
  harness_fail "the closed window kept no game of First Steps"
harness_finish
