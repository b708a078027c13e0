#!/usr/bin/env bash
# Playing without seeing the screen or its colours, in the real game in tmux: s w a d s walk as
# the arrows do; X beside a yellow key and the Sage says so in words; with --plain the terminal's
# cursor rests on the status line, where the lines of the description come one by one; with the
# colour letters on, the key shows as its letter.
#   game_plain_test.sh <build folder>/tarnwick
set -u
source "$(dirname "$0")/tmux_harness.sh"
source "$(dirname "$0")/game_harness.sh"
tarnwick=$(game_absolute "$1")

# A board written value by value as the editor writes it: the player at 10, 5, the Sage two cells
# east, a yellow key two cells south, rock above the player, water south-west.
number() { printf ' %s \r\n' "$1"; }
sage_board() {
  number 1.71
  printf "The Sage's Garden\r\n"
  for value in 10 5 100 100 0 0 0 0 0 0 0; do number "$value"; done
  local x y
  for ((y = 1; y <= 13; ++y)); do
    for ((x = 1; x <= 78; ++x)); do
      if [ "$x,$y" = "10,4" ]; then
        number 3 && number 7 && number 0
      elif [ "$x,$y" = "9,6" ]; then
        number 7 && number 9 && number 1
      else
        number 2 && number 0 && number 0
      fi
    done
  done
  number 0                                      # no creatures
  number 1 && for value in 4 10 7 14 0; do number "$value"; done
  number 1 && printf 'noname         \r\n'
  for value in 12 5 14 0 2 3; do number "$value"; done
  printf '@Sage\r\n#end\r\n#end\r\n'
}

folder=$(game_folder plain)
cp "$GAME_DATA_DIR/help.dat" "$GAME_DATA_DIR/Config.dat" "$folder/"
sage_board >"$folder/garden.tbk"

cursor() { harness_pane '#{cursor_flag} #{cursor_x} #{cursor_y}'; }
status_line() {
  local line
  line=$(harness_row 23)
  line=${line:2:76}
  printf '%s' "${line%"${line##*[! ]}"}"
}
status_line_is() { [ "$(status_line)" = "$1" ]; }
wait_status_line() { harness_wait_until "\"$1\" on the status line" status_line_is "$1"; }

# Without --plain the cursor stays hidden, as before.
game_start "$folder" TARNWICK_SOUND=off "$tarnwick" garden.tbk
harness_wait_for "<<< The Sage's Garden >>>"
harness_expect_equal "cursor hidden without --plain" 0 "$(harness_pane '#{cursor_flag}')"
harness_keys F2
harness_wait_for "C) Cancel"
harness_keys x
harness_wait_exit >/dev/null

game_start "$folder" TARNWICK_SOUND=off "$tarnwick" --plain garden.tbk
harness_wait_for "<<< The Sage's Garden >>>"
harness_expect_equal "the cursor rests on the status line" "1 2 22" "$(cursor)"

# s w a d s, each seen on the panel where the arrow would have taken the player.
game_step s 10 6
game_step w 10 5
game_step a 9 5
game_step d 10 5
game_step s 10 6
game_step W 10 5
harness_expect_equal "the cursor after the steps" "1 2 22" "$(cursor)"

# X: the window names what lies around, the status line its top line, one after the other.
harness_keys x
harness_wait_for "East, 2: Sage"
harness_wait_for "South, 2: a yellow key"
harness_wait_for "North: a solid wall"
wait_status_line "The Sage's Garden"
harness_expect_equal "the cursor in the window" "1 2 22" "$(cursor)"
harness_keys Down
wait_status_line "You stand at 10, 5."
harness_keys Down
wait_status_line "North: a solid wall"
harness_keys Enter
harness_wait_gone "East, 2: Sage"
wait_status_line ""
harness_expect_equal "the cursor after the window" "1 2 22" "$(cursor)"

# The colour letters (F2 S C): the yellow key shows as y.
harness_expect_equal "the key's glyph" "√" "$(game_cell 10 7)"
harness_keys F2
harness_wait_for "C) Cancel"
harness_keys s
harness_wait_for "olour letters on keys and doors: off"
harness_keys c
harness_wait_for "olour letters on keys and doors: on"
harness_keys Enter
game_wait_cell 10 7 y
harness_keys F2
harness_wait_for "C) Cancel"
harness_keys x
harness_wait_exit >/dev/null
game_expect_file "$folder/Config.dat" ' 500  1  0 \r\n 1 \r\n'

# Everything --plain writes, from the start: the terminal is asked nothing (its answers would be
# read out), and a message is written once, however its colours step and the board is drawn
# around it.
harness_start_shell
harness_record_output
harness_type "cd $(printf '%q' "$folder") && TARNWICK_SOUND=off $(printf '%q' "$tarnwick") --plain garden.tbk"
harness_keys Enter
harness_wait_for "<<< The Sage's Garden >>>"
game_step s 10 6
harness_keys a
wait_status_line "Your way is blocked by water!"
game_step w 10 5
game_step s 10 6
game_step w 10 5
output=$(cat "$HARNESS_DIR/output")
said=$(grep -o "Your way is blocked by water!" <<<"$output" | wc -l)
harness_expect_equal "the message written once" 1 "$said"
[[ "$output" == *$'\e]11;?'* ]] && harness_fail "--plain asked the terminal for its background"
[[ "$output" == *$'\e[6n'* ]] && harness_fail "--plain asked the terminal where the cursor is"
harness_keys F2
harness_wait_for "C) Cancel"
harness_keys x
harness_wait_for "shell>"

harness_finish
