#!/usr/bin/env bash
# ./play --window and ./edit --window: the launchers, not TARNWICK_SCREEN, choose the window.
#   window_launcher_test.sh <tarn_ed> <game_picture>
set -u
source "$(dirname "$0")/tmux_harness.sh"
source "$(dirname "$0")/window_harness.sh"
source "$(dirname "$0")/game_harness.sh"
source "$(dirname "$0")/editor_support.sh"
editor_setup "$1"
picture=$(game_absolute "$2")

# First Steps moves from its first tick on: its title and the lines below it stand still.
"$picture" "$HARNESS_DIR/start.png" 960x720 --board "$EDITOR_SOURCE_ROOT/data/start.tbk" ||
  harness_fail "game_picture"
# The menu's box stands over the board, where nothing shows through.
"$picture" "$HARNESS_DIR/menu.png" 960x720 --board "$EDITOR_SOURCE_ROOT/data/start.tbk" F2 ||
  harness_fail "game_picture"
window_start "$GAME_HOME" TARNWICK_SCREEN= TARNWICK_HOME="$GAME_HOME" "$LAUNCH_ROOT/play" --window ||
  harness_finish
window_wait_part "First Steps' title and the lines below" "$HARNESS_DIR/start.png" 960x230+0+490
window_keys F2
window_wait_part "the menu" "$HARNESS_DIR/menu.png" 460x330+245+75
window_keys x
window_wait_exit
harness_expect_equal "./play --window after F2 X" 0 "$WINDOW_STATUS"

window_start "$GAME_HOME" TARNWICK_SCREEN= TARNWICK_HOME="$GAME_HOME" "$LAUNCH_ROOT/edit" --window ||
  harness_finish
window_keys Return Escape
window_wait_exit
harness_expect_equal "./edit --window after Enter at the room name and Esc" 0 "$WINDOW_STATUS"
harness_finish
