#!/usr/bin/env bash
# The adventure's first hand-over, as a player meets it: F2 O opens start.tbk, the hermit talks,
# the yellow key opens the yellow door, and the warden, touched a second time, sends the player
# on to Ruffian Hollow with #board; the torch he gave and the hermit's rounds stay on the panel,
# and the place and the keys come from the new board.
#   game_adventure_test.sh <build folder>/tarnwick
set -u
source "$(dirname "$0")/tmux_harness.sh"
source "$(dirname "$0")/game_harness.sh"
game=$(game_absolute "$1")

folder=$(game_folder adventure data)
game_start "$folder" "$game"
harness_wait_for "F2) Menu"
game_open start.tbk
harness_wait_for "<<< First Steps >>>"

game_take_the_hermits_rounds
game_walk_past_the_yellow_key_to_the_warden

game_read_message Right "You opened the yellow door: well done!"
game_close_message "You opened the yellow door"
game_wait_status "Torches:     1"
game_read_message Right "The road east leads to Ruffian Hollow, where the ruffians"
game_close_message "The road east leads to Ruffian Hollow, where"
harness_wait_for "<<< Ruffian Hollow >>>"
harness_expect_equal "the start of Ruffian Hollow" "3 7" "$(game_position)"
game_wait_status "Ammo:     5"
game_wait_status "Torches:     1"
# A Ruffian on an item is hidden under it for a while.
twelve_ruffians_shown() {
  [ "$(wc -w <<<"$(game_cells_showing "♣")")" -eq 12 ]
}
harness_wait_until "the twelve Ruffians of the new board" twelve_ruffians_shown

game_menu
harness_keys x
harness_expect_equal "exit status" 0 "$(harness_wait_exit)"
harness_expect_terminal_restored
harness_finish
