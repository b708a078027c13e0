#!/usr/bin/env bash
# The game's files: a board with shell syntax in its name, in a folder of its own, is listed,
# opened and played, and nothing runs; F2 E leaves an empty temp.dat for whatever started the
# game, and ./play then hands over to the editor and back.
#   game_files_test.sh <build folder>/tarnwick
set -u
source "$(dirname "$0")/tmux_harness.sh"
source "$(dirname "$0")/game_harness.sh"
game=$(game_absolute "$1")
build=$(dirname "$game")

# --- A hostile board name. ---
# shellcheck disable=SC2016
hostile='a;b $(touch pwned).tbk'
# A name with terminal controls in it as well: the picker shows it as glyphs.
controls=$'b\e]2;NAME\a.tbk'
folder=$(game_folder hostile)
mkdir "$folder/boards"
cp "$GAME_DATA_DIR/start.tbk" "$folder/boards/$hostile"
cp "$GAME_DATA_DIR/hollow.tbk" "$folder/boards/$controls"
game_start "$folder" "$game"
harness_wait_for "F2) Menu"
initial_title=$(harness_pane '#{pane_title}')
game_open "<boards>"
harness_wait_for "$hostile"
harness_wait_for "b←]2;NAME•.tbk"
harness_expect_equal "pane title at the picker" "$initial_title" "$(harness_pane '#{pane_title}')"
game_pick "$hostile"
harness_wait_for "<<< First Steps >>>"
game_take_the_hermits_rounds
game_menu
harness_keys x
harness_expect_equal "exit status" 0 "$(harness_wait_exit)"
harness_expect_terminal_restored
# The settings stay in the folder the game started in, not the board's.
game_expect_file "$folder/Config.dat" ' 0  0  0 \r\n'
[ -e "$folder/boards/Config.dat" ] && harness_fail "Config.dat written into the board folder"
for place in "$HARNESS_DIR" "$PWD" "$build" "${HOME:-/nonexistent}" "${TMPDIR:-/tmp}"; do
  found=$(find "$place" -maxdepth 3 -name pwned 2>/dev/null)
  [ -n "$found" ] && harness_fail "a command ran: $found"
done
leftovers=$(find "$folder" -name DIR.TMP)
[ -n "$leftovers" ] && harness_fail "scratch files left: $leftovers"
harness_expect_equal "the board files" "$hostile"$'\n'"$controls" "$(ls "$folder/boards")"

# --- F2 E, the game started alone: an empty temp.dat, nothing else written. ---
folder=$(game_folder editor)
echo "left from an earlier run" >"$folder/temp.dat"
game_start "$folder" "$game"
harness_wait_for "F2) Menu"
# Start-up removes the marker, so that a plain exit does not start the editor.
harness_wait_until "start-up to remove temp.dat" test ! -e "$folder/temp.dat"
game_menu
harness_keys E
harness_expect_equal "exit status after F2 E" 0 "$(harness_wait_exit)"
harness_expect_terminal_restored
if [ ! -f "$folder/temp.dat" ] || [ -s "$folder/temp.dat" ]; then
  harness_fail "F2 E should leave an empty temp.dat: $(ls -l "$folder")"
fi
[ -e "$folder/Config.dat" ] && harness_fail "F2 E wrote Config.dat"

# --- F2 E through ./play: the editor starts in the game folder, and the game after it goes on
# where it was. ---
home=$HARNESS_DIR/home
game_start "$HARNESS_DIR" TARNWICK_HOME="$home" TARNWICK_BUILD="$build" "$GAME_SOURCE_DIR/play"
harness_wait_for "<<< First Steps >>>"
game_walk Right
before_editor=$(game_position)
game_menu
harness_keys e
harness_wait_for "Enter Name for room:"
[ -e "$home/temp.dat" ] && harness_fail "./play left temp.dat for the editor to see"
harness_keys Enter
harness_wait_for "Quit Editor"
harness_keys Escape
harness_wait_for "<<< First Steps >>>"
harness_expect_equal "the place after the editor" "$before_editor" "$(game_position)"
game_walk Right
game_menu
harness_keys x
harness_expect_equal "exit status of ./play" 0 "$(harness_wait_exit)"
harness_expect_terminal_restored
game_expect_file "$home/Config.dat" ' 500  1  0 \r\n'
[ -e "$home/temp.dat" ] && harness_fail "temp.dat left after the game's F2 X"

# --- A board on the command line: opened at once; its folder is where #board looks next. ---
folder=$(game_folder command_line)
mkdir "$folder/boards"
cp "$GAME_DATA_DIR/start.tbk" "$folder/boards/"
game_start "$folder" "$game" boards/start
harness_wait_for "<<< First Steps >>>"
game_menu
harness_keys x
harness_expect_equal "exit status with a board" 0 "$(harness_wait_exit)"
harness_expect_terminal_restored
# A board that cannot be opened ends the game before it takes the screen.
errors=$HARNESS_DIR/command_line.err
status=0
(cd "$folder" && "$game" boards/missing.tbk 2>"$errors" </dev/null) || status=$?
harness_expect_equal "exit status with a missing board" 2 "$status"
harness_expect_equal "what it says" "tarnwick: cannot open board boards/missing.tbk" "$(cat "$errors")"

harness_finish
