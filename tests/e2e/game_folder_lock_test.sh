#!/usr/bin/env bash
# Two games on one game folder: while one runs (its launcher's lock on the folder stands in for
# it here), a second tarnwick-play says so; answered y, it plays the kept game without keeping
# it, so the save stays the first game's. Once the lock is gone the game is kept again.
#   game_folder_lock_test.sh <build folder>/tarnwick
set -u
source "$(dirname "$0")/tmux_harness.sh"
source "$(dirname "$0")/game_harness.sh"
game=$(game_absolute "$1")
folder=$HARNESS_DIR/home
play() {
  game_start "$HARNESS_DIR" TARNWICK_HOME="$folder" TARNWICK_SOUND=off \
    "$(dirname "$game")/tarnwick-play" --data "$GAME_SOURCE_DIR/data" "$@"
}
# The folder's lock, held by flock in the background until release_lock.
holder=""
hold_lock() {
  flock -o "$folder" sh -c ': >"$1/locked"; exec sleep 1000' sh "$HARNESS_DIR" &
  holder=$!
  harness_wait_until "the folder's lock" test -e "$HARNESS_DIR/locked"
}
release_lock() {
  [ -n "$holder" ] || return 0
  pkill -P "$holder" sleep
  wait "$holder" 2>/dev/null
  holder=""
}
trap release_lock EXIT

play
harness_wait_for "<<< First Steps >>>"
game_walk Right 3
kept=$(game_position)
game_menu
harness_keys x
harness_expect_equal "exit status" 0 "$(harness_wait_exit)"
save=$(md5sum <"$folder/save.tws")

hold_lock
play
harness_wait_for "Tarnwick is already running in this game folder."
harness_wait_for "Play without keeping this game (y), or start nothing (Enter)?"
harness_keys y Enter
harness_wait_for "<<< First Steps >>>"
harness_expect_equal "the kept game goes on" "$kept" "$(game_position)"
game_walk Left 2
game_menu
harness_keys x
harness_expect_equal "exit status without keeping" 0 "$(harness_wait_exit)"
harness_expect_equal "the save is the first game's" "$save" "$(md5sum <"$folder/save.tws")"

play
harness_wait_for "Play without keeping this game (y), or start nothing (Enter)?"
harness_keys Enter
harness_expect_equal "Enter starts nothing" 1 "$(harness_wait_exit)"

release_lock
play
harness_wait_for "<<< First Steps >>>"
harness_expect_equal "once the lock is gone, the kept game" "$kept" "$(game_position)"
game_walk Left 2
moved=$(game_position)
game_menu
harness_keys x
harness_wait_exit >/dev/null
play
harness_wait_for "<<< First Steps >>>"
harness_expect_equal "is kept again" "$moved" "$(game_position)"
game_menu
harness_keys x
harness_wait_exit >/dev/null

harness_finish
