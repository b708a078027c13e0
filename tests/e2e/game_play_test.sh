#!/usr/bin/env bash
# A whole visit, as a player makes it: ./play makes a fresh game folder, F2 O opens First Steps,
# the player walks, reads the hermit's message, shoots the cracked wall, takes a gem, the key,
# opens the door, meets the warden, reads the help, changes the speed and leaves through F2 X.
#   game_play_test.sh <build folder>/tarnwick
set -u
source "$(dirname "$0")/tmux_harness.sh"
source "$(dirname "$0")/game_harness.sh"
build=$(dirname "$(game_absolute "$1")")

home=$HARNESS_DIR/home
game_start "$HARNESS_DIR" TARNWICK_HOME="$home" TARNWICK_BUILD="$build" "$GAME_SOURCE_DIR/play"
harness_wait_for "F2) Menu"
for file in help.dat start.tbk hollow.tbk vault.tmk; do
  cmp -s "$GAME_DATA_DIR/$file" "$home/$file" || harness_fail "the fresh game folder lacks $file"
done
game_expect_file "$home/Config.dat" ' 500  1  0 \r\n'

game_open start.tbk
harness_wait_for "<<< First Steps >>>"
harness_expect_equal "start" "4 7" "$(game_position)"
game_wait_status "Ammo:     0"

# The hermit in his hut's doorway talks, then gives five rounds.
game_walk Right 5
game_walk Up 2
game_read_message Up "Welcome to Tarnwick, traveller!"
harness_wait_for "Here are five rounds to start with."
game_close_message "Welcome to Tarnwick"
game_wait_status "Ammo:     5"
harness_expect_equal "the player after the hermit's words" "9 5" "$(game_position)"

# South, to the cracked wall of the gem store; the last step, to the left, faces it.
game_walk Down 3
game_walk Right 3
game_walk Down 3
game_walk Left
harness_expect_equal "the cracked wall" "▒" "$(game_cell 10 11)"
game_fire
game_wait_status "Ammo:     4"
game_wait_cell 10 11 "▓"
harness_expect_equal "the wall's neighbour above" "▒" "$(game_cell 10 10)"
harness_expect_equal "the wall's neighbour below" "▒" "$(game_cell 10 12)"
# Through the broken brick to a gem: one more gem, and its ten points and one health.
game_walk Left 5
game_wait_status "Gems:     1"
game_wait_status "/  101"

# Back north and east over the bridge to the ruin, through its guards; the yellow key inside.
game_walk Right 6
game_walk Up 4
game_walk Right 29
game_walk Up 3
harness_expect_equal "the key" "√" "$(game_cell 40 4)"
# Onto the key, which says what it opens as it is taken.
game_read_message Left "The yellow key! It opens the yellow door"
game_close_message "The yellow key! It opens"
harness_wait_until "the yellow key on the panel" game_status_shows "│ √"
game_expect_styled "the key's mark in yellow" 17 "${GAME_ESC}[38;5;227m√"

# Out again and east to the yellow door: it opens and takes the key.
game_walk Right
game_walk Down 3
harness_expect_equal "the door" "◘" "$(game_cell 56 7)"
game_walk Right 15
harness_expect_equal "in the doorway" "56 7" "$(game_position)"
game_status_shows "│ √" && harness_fail "the key is still held after the door"

# The warden beyond it.
game_walk Right 11
game_read_message Right "You opened the yellow door: well done!"
game_close_message "You opened the yellow door"
game_wait_status "Torches:     1"

# Help: the Index, then its first link.
harness_keys F1
harness_wait_for "TARNWICK HELP"
harness_expect_equal "the index's first row" "│>TARNWICK HELP$(line ' ' 46)│" "$(game_box_row 5)"
until [[ "$(harness_row 5)" == *"│>►  Getting started"* ]]; do
  top=$(harness_row 5)
  harness_keys Down
  harness_wait_until "the help to scroll" game_row_differs 5 "$top" || break
done
harness_keys Enter
harness_wait_for "GETTING STARTED"
harness_wait_for "start.tbk    First Steps: the place to begin"
harness_keys Escape
harness_wait_gone "GETTING STARTED"
harness_wait_for "<<< First Steps >>>"
harness_expect_equal "the player after the help" "☻" "$(game_cell 67 7)"

# F2 S: a new speed, saved at once.
game_menu
harness_keys s
harness_wait_for "Speed: 500"
harness_keys s
harness_wait_for "Enter you maximum game speed."
harness_type 250
harness_keys Enter
harness_wait_gone "Enter you maximum game speed."
harness_keys Enter
game_wait_file "$home/Config.dat" ' 250  1  0 \r\n'
harness_wait_gone "Speed:"
game_walk Left

# F2 X writes the settings again and gives the terminal back.
rm -f "$home/Config.dat"
game_menu
harness_keys x
harness_expect_equal "exit status of ./play" 0 "$(harness_wait_exit)"
harness_expect_terminal_restored
game_expect_file "$home/Config.dat" ' 250  1  0 \r\n'
[ -e "$home/temp.dat" ] && harness_fail "temp.dat left after F2 X"

harness_finish
