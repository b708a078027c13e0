#!/usr/bin/env bash
# A terminal closed under the editor, as a terminal window is closed: the pane's interactive
# shell and the editor it started lose their terminal together, and the shell passes the
# hang-up on. Ten times, and each time unsaved.tmk is the board as it was, the same board that Q
# keeps after the same keys.
#   editor_closed_terminal_test.sh <build folder>/tarn_ed
set -u
source "$(dirname "$0")/tmux_harness.sh"
source "$(dirname "$0")/editor_support.sh"
editor_setup "$1"
recovery=$GAME_HOME/unsaved.tmk

# Two walls in a named room.
edit_the_room() {
  editor_wait_row_has 16 "Enter Name for room: "
  harness_type "Closed Room"
  harness_keys Enter
  editor_wait_row_has 18 "├─<<< Closed Room >>>"
  harness_keys Space
  editor_wait_cell 39 7 "▓"
  harness_keys Right Space
  editor_wait_cell 40 7 "▓"
}

harness_start "$(editor_in_home "$TARN_ED" TARNWICK_SOUND=off)"
edit_the_room
harness_keys Q
harness_expect_equal "status after Q" 0 "$(harness_wait_exit)"
[ -s "$recovery" ] || harness_finish
kept=$(md5sum <"$recovery")
rm -f "$recovery"

for run in 1 2 3 4 5 6 7 8 9 10; do
  harness_stop
  harness_tmux new-session -d -s e2e -x 80 -y 25 \
    "cd $(printf %q "$GAME_HOME") && exec bash --norc --noprofile -i" \; \
    set-option -g status off \; \
    set-option -g default-terminal tmux-256color
  harness_tmux send-keys -t e2e "TARNWICK_SOUND=off $(printf %q "$TARN_ED")" Enter
  edit_the_room
  harness_tmux kill-server
  harness_wait_until "unsaved.tmk after closed terminal $run" test -e "$recovery" || continue
  harness_expect_equal "the board kept after closed terminal $run" "$kept" "$(md5sum <"$recovery")"
  rm -f "$recovery"
done

harness_finish
