#!/usr/bin/env bash
# A game recorded in the terminal plays again: start.tbk opened with F2 O, a walk, the hermit's
# words, the message log and the help, a shot, the yellow key and door, the warden's #board to Ruffian Hollow, F2 X. --check
# replays it without a terminal to the state the panel showed last; a changed byte of a board is
# refused by name, a changed key found at the first state line after it. --replay --fast plays it
# in the terminal to Ruffian Hollow and leaves the player there; Ctrl-C while recording still
# writes the recording.
#   game_replay_test.sh <build folder>/tarnwick
set -u
source "$(dirname "$0")/tmux_harness.sh"
source "$(dirname "$0")/game_harness.sh"
game=$(game_absolute "$1")

folder=$(game_folder replay data)
game_start "$folder" "$game" --record game.rec
harness_wait_for "F2) Menu"
game_open start.tbk
harness_wait_for "<<< First Steps >>>"
game_take_the_hermits_rounds
# The message log and the help take their keys through the recording too.
harness_keys l
harness_wait_for "What people said, newest first:"
harness_keys Down Enter
harness_wait_gone "What people said"
harness_wait_for "Ammo:"
harness_keys F1
harness_wait_for "TARNWICK HELP"
harness_keys Down Escape
harness_wait_gone "TARNWICK HELP"
harness_wait_for "Ammo:"
game_fire
game_walk_past_the_yellow_key_to_the_warden
game_read_message Right "You opened the yellow door: well done!"
game_close_message "You opened the yellow door"
game_read_message Right "The road east leads to Ruffian Hollow, where the ruffians"
game_close_message "The road east leads to Ruffian Hollow, where"
harness_wait_for "<<< Ruffian Hollow >>>"
harness_expect_equal "the start of Ruffian Hollow" "3 7" "$(game_position)"

# The final line from what the panel shows, before the menu covers nothing of it.
panel_value() {
  { harness_row 16; harness_row 17; } | sed -n "s/.*$1: *\(-\{0,1\}[0-9]*\).*/\1/p"
}
read -r x y <<<"$(game_position)"
expected="\"Ruffian Hollow\" at $x, $y: health $(panel_value Health), ammo $(panel_value Ammo),"
expected+=" score $(panel_value Score), gems $(panel_value Gems), torches $(panel_value Torches)"
game_menu
harness_keys x
harness_expect_equal "exit status" 0 "$(harness_wait_exit)"
[ -f "$folder/game.rec" ] || harness_fail "no recording was written"

harness_expect_equal "the recording checked" "$expected" \
  "$(cd "$folder" && "$game" --replay game.rec --check)"

# Played in the terminal as fast as it goes, to where the recording ended; the player walks on.
game_start "$folder" "$game" --replay game.rec --fast
harness_wait_for "<<< Ruffian Hollow >>>"
at_the_recorded_end() {
  [ "$(game_position)" = "3 7" ]
}
harness_wait_until "the replay's last position" at_the_recorded_end
game_walk Right
game_menu
harness_keys x
harness_expect_equal "exit status after the replay" 0 "$(harness_wait_exit)"

# One key changed: out of step at the first state line after it. The recording's first key is
# the first step right, on the way to the hermit.
sed '0,/^key [0-9]* [0-9]* [0-9]* right$/s//&X/' "$folder/game.rec" | sed 's/ rightX$/ left/' \
  >"$folder/changed.rec"
first_key_tick=$(sed -n 's/^key \([0-9]*\) [0-9]* [0-9]* left$/\1/p' "$folder/changed.rec" | head -1)
state_tick=$(( (first_key_tick / 100 + 1) * 100 ))
line=$(cd "$folder" && "$game" --replay changed.rec --check)
status=$?
harness_expect_equal "the status out of step" 1 "$status"
[[ "$line" == "out of step at tick $state_tick: "* ]] ||
  harness_fail "a changed key on tick $first_key_tick gave: $line"

# One byte of the board changed: refused by name, with status 2.
sed -i 's/First Steps/First Stepz/' "$folder/start.tbk"
refusal=$(cd "$folder" && "$game" --replay game.rec --check 2>&1)
status=$?
harness_expect_equal "the status of a refusal" 2 "$status"
harness_expect_equal "the refusal" "tarnwick: start.tbk changed since this recording" "$refusal"

# Ctrl-C while recording on the empty board: the game unwinds and the recording is written all
# the same, and replays in step.
rm -f "$folder/game.rec"
game_start "$folder" "$game" --record game.rec
harness_wait_for "F2) Menu"
harness_keys C-c
harness_expect_equal "exit status after Ctrl-C" 130 "$(harness_wait_exit)"
harness_expect_equal "the recording after Ctrl-C, checked" \
  '"Untitled" at 1, 1: health 100, ammo 0, score 0, gems 0, torches 0' \
  "$(cd "$folder" && "$game" --replay game.rec --check 2>&1)"
# A recording that could not be written is said before the game starts.
refusal=$(cd "$folder" && "$game" --record no-such-folder/game.rec 2>&1)
status=$?
harness_expect_equal "the status for a folder that is not there" 2 "$status"
harness_expect_equal "the refusal of the folder" \
  "tarnwick: a recording cannot be written in the folder of no-such-folder/game.rec" "$refusal"
harness_finish
