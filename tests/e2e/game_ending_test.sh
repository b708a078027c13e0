#!/usr/bin/env bash
# A fall and the way back, then the end of the adventure, as a player meets them in the real game:
# the guard of the gate sends the player to the ruin, where they run into a row of creatures
# until the game is over; Enter starts the ruin again with the health and ammunition brought
# from the gate, and the message log says what Enter does; the mayor's #win sums the adventure
# up, keeps the score in scores.dat and, after F2 X, the finished game in finished.tws.
#   game_ending_test.sh <build folder>/tarnwick
set -u
source "$(dirname "$0")/tmux_harness.sh"
source "$(dirname "$0")/game_harness.sh"
game=$(game_absolute "$1")

# board <title> <x> <y> <health> <max health> <ammo> <creature xs> [object...]: a board file with
# still creatures on row 5 at the columns given (blank-separated) and objects given as
# "name|x|y|line;line;...".
board() {
  local title=$1 x=$2 y=$3 health=$4 most=$5 ammo=$6 creatures=$7 object cell column
  shift 7
  printf ' 1.71 \r\n%s\r\n %s \r\n %s \r\n %s \r\n %s \r\n %s \r\n 0 \r\n' \
    "$title" "$x" "$y" "$health" "$most" "$ammo"
  printf ' 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n'
  for ((cell = 0; cell < 78 * 13; ++cell)); do printf ' 2 \r\n 0 \r\n 0 \r\n'; done
  # shellcheck disable=SC2086  # the columns are words
  set -- $creatures -- "$@"
  local count=0 word
  for word; do [ "$word" = -- ] && break; count=$((count + 1)); done
  printf ' %s \r\n' "$count"
  while [ "$1" != -- ]; do
    printf ' 1 \r\n %s \r\n 5 \r\n 13 \r\n 0 \r\n 0 \r\n 0 \r\n' "$1"
    shift
  done
  shift
  printf ' 0 \r\n %s \r\n' "$#"
  for object; do
    IFS='|' read -r name column row lines <<<"$object"
    IFS=';' read -r -a script <<<"$lines"
    printf '%-15s\r\n %s \r\n %s \r\n 15 \r\n 0 \r\n 2 \r\n %s \r\n' \
      "$name" "$column" "$row" "${#script[@]}"
    printf '%s\r\n' "${script[@]}"
  done
}

folder=$(game_folder ending)
cp "$GAME_DATA_DIR/help.dat" "$folder/"
board Gate 5 5 60 70 9 "" "Guard|6|5|#end;;touch;#board ruin" >"$folder/gate.tbk"
board Ruin 10 5 100 100 1 "3 4 5 6 7 8 9" "Mayor|13|5|#end;;touch;#win;#end" >"$folder/ruin.tbk"
# The ";" of the labels is the list's separator above: put the labels back.
sed -i 's/^\r$/;touch\r/' "$folder/gate.tbk" "$folder/ruin.tbk"

game_start "$folder" TARNWICK_SOUND=off "$game" gate.tbk
harness_wait_for "<<< Gate >>>"
game_wait_status "Health:    60/   70"
harness_send_until Right "the guard send the player to the ruin" harness_shows "<<< Ruin >>>"
game_wait_status "Ammo:     9"

# Into the creatures, one after the other, down to the last 10 health, then the last one.
for ((n = 0; n < 8; ++n)); do
  game_status_shows "Health:    10/" && break
  game_walk Left || break
done
harness_send_until Left "the game end" harness_shows "Game Over!!!   Hit F2 to continue!!!"
harness_send_until Enter "the ruin start again" game_status_shows "Health:    60/   70"
game_wait_status "Ammo:     9"
harness_expect_equal "the player on the ruin's start" "10 5" "$(game_position)"
harness_wait_gone "Game Over!!!"

harness_keys l
harness_wait_for "What people said, newest first:"
harness_wait_for "Enter starts this board again as you came onto it."
harness_keys Enter
harness_wait_gone "What people said"

# The mayor: the summary, this game's score among the best, under today's date.
game_walk Right 2
before=$(date +%F)
harness_send_until Right "the summary" harness_shows "THE ADVENTURE IS OVER: WELL DONE!"
after=$(date +%F)
harness_wait_for "Boards visited     2 of 2"
harness_wait_for "Deaths             1"
today=$before
harness_shows "$after  this game" && today=$after
harness_wait_for " 1.      0  $today  this game"
game_expect_file "$folder/scores.dat" "tarnwick-scores 1\nscore 0 $today\nend\n"
harness_keys Enter
harness_wait_gone "THE ADVENTURE IS OVER"
game_menu
harness_keys x
harness_expect_equal "exit status" 0 "$(harness_wait_exit)"
[ -f "$folder/finished.tws" ] || harness_fail "the finished game was not kept in finished.tws"
[ -e "$folder/save.tws" ] && harness_fail "a save.tws was kept beside finished.tws"
harness_finish
