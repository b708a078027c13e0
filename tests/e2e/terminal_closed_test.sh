#!/usr/bin/env bash
# A closed terminal (the pty gone, here with SIGHUP ignored, as under nohup, so that only the
# terminal itself can tell) ends the program through its own way out, with status 129, instead
# of leaving it spinning on a terminal that is not there: the game while it plays and in its
# help, the editor in its key loop.
#   terminal_closed_test.sh <build folder>/tarnwick
set -u
source "$(dirname "$0")/tmux_harness.sh"
source "$(dirname "$0")/game_harness.sh"
build=$(dirname "$(game_absolute "$1")")

# The program runs under a shell that ignores SIGHUP as well and writes the program's status
# to a file once it ends, since the terminal's own shell dies with the terminal.
start_detached() {
  local folder=$1 program=$2
  rm -f "$folder/status"
  harness_start "env -C $(printf %q "$folder") TARNWICK_SOUND=off sh -c 'trap \"\" HUP; \"\$0\"; echo \$? > status' $(printf %q "$program")"
}

expect_end_when_closed() {
  local what=$1 folder=$2 shell
  shell=$(harness_pid)
  harness_tmux kill-server
  if harness_wait_until "the $what to end after its terminal closed" test -s "$folder/status"; then
    harness_expect_equal "status of the $what after its terminal closed" 129 "$(cat "$folder/status")"
  else
    # It ignores SIGHUP and its terminal is gone: nothing else would ever end it.
    kill -KILL $(pgrep -P "$shell") "$shell" 2>/dev/null
  fi
}

folder=$(game_folder playing data)
start_detached "$folder" "$build/tarnwick"
harness_wait_for "F2) Menu"
expect_end_when_closed "game" "$folder"

folder=$(game_folder help data)
start_detached "$folder" "$build/tarnwick"
harness_wait_for "F2) Menu"
harness_keys F1
harness_wait_for "TARNWICK HELP"
expect_end_when_closed "game's help" "$folder"

folder=$(game_folder editor)
start_detached "$folder" "$build/tarn_ed"
harness_wait_for "Enter Name for room: "
harness_type "Room"
harness_keys Enter
harness_wait_for "<<< Room >>>"
expect_end_when_closed "editor" "$folder"

harness_finish
