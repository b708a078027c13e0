#!/usr/bin/env bash
# Without sound the game plays the same: sound switched off, an audio driver that does not exist,
# or a real driver whose device is missing. The walk asks for tunes (the step clicks, the
# passages of the bridge, the water), and nothing is said about the missing sound.
set -u
source "$(dirname "$0")/tmux_harness.sh"
source "$(dirname "$0")/game_harness.sh"
game=$(game_absolute "$1")

run=0
play_without_sound() {
  run=$((run + 1))
  local folder
  folder=$(game_folder "run-$run" data)
  GAME_STDERR=$folder/stderr game_start "$folder" "$@" "$game"
  harness_wait_for "F2) Menu"
  game_open start.tbk
  harness_wait_for "<<< First Steps >>>"
  # East over the bridge of passages, then into the lake beside it.
  game_walk Right 25
  game_walk Down
  harness_keys Left
  harness_wait_for "Your way is blocked by water!"
  harness_expect_equal "the player before the water ($*)" "29 8" "$(game_position)"
  game_menu
  harness_keys x
  harness_expect_equal "exit status ($*)" 0 "$(harness_wait_exit)"
  harness_expect_terminal_restored
  game_expect_file "$folder/Config.dat" ' 500  1  0 \r\n'
  [ -s "$folder/stderr" ] && harness_fail "something said on stderr ($*): $(cat -v "$folder/stderr")"
}

play_without_sound TARNWICK_SOUND=off
play_without_sound SDL_AUDIODRIVER=tarnwick-no-such-driver
play_without_sound SDL_AUDIODRIVER=dsp AUDIODEV="$HARNESS_DIR/no-such-device"

harness_finish
