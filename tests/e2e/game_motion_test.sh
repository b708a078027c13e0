#!/usr/bin/env bash
# Things that move by themselves, at the shipped speed: the Ruffians of Ruffian Hollow wander,
# and a shot flies across the Sunken Vault, hidden while over the lake.
set -u
source "$(dirname "$0")/tmux_harness.sh"
source "$(dirname "$0")/game_harness.sh"
game=$(game_absolute "$1")

folder=$(game_folder game data)
game_start "$folder" "$game"
harness_wait_for "F2) Menu"

# --- Ruffians wander: their cells change, again and again, without the player moving. ---
game_open hollow.tbk
harness_wait_for "<<< Ruffian Hollow >>>"
# All twelve shown on other cells than before (a capture may fall between two Ruffians' steps).
ruffians_moved_from() {
  local now
  now=$(game_cells_showing "♣")
  [ "$now" != "$1" ] && [ "$(wc -w <<<"$now")" -eq 12 ] && seen=$now
}
seen=$(game_cells_showing "♣")
harness_expect_equal "Ruffians on the board" 12 "$(wc -w <<<"$seen")"
for turn in 1 2 3; do
  harness_wait_until "the Ruffians to move (turn $turn)" ruffians_moved_from "$seen" || break
done
harness_expect_equal "the player stays" "3 7" "$(game_position)"

# --- A shot flies to the east: drawn cell by cell, then not over the water, then beyond it. ---
game_open vault.tmk
harness_wait_for "<<< The Sunken Vault >>>"
game_wait_status "Ammo:    10"
game_walk Right
# The shot's column (board x) on row 7 as the screen shows it, or nothing.
shot_column() {
  local line column
  line=$(harness_row 8)
  for ((column = 1; column <= 78; ++column)); do
    [ "${line:$column:1}" = o ] && { printf '%s' "$column"; return; }
  done
}
# Every column (board x) the shot was drawn on, in order: what the game wrote, so that a cell
# shown for a tenth of a second is not missed between two looks at the screen.
shot_columns_drawn() {
  harness_drawn_cells | awk '$1 == 8 && $3 == "o" && $2 - 1 != last { print $2 - 1; last = $2 - 1 }'
}
# The shot's last cell, beyond the lake, before the keeper it hits.
shot_beyond_lake() {
  shot_columns_drawn | awk '$1 >= 36 { found = 1 } END { exit !found }'
}
harness_record_output
game_fire
game_wait_status "Ammo:     9"
harness_wait_until "the shot to be drawn beyond the lake" shot_beyond_lake
mapfile -t columns < <(shot_columns_drawn)
near=0
for ((n = 0; n < ${#columns[@]}; ++n)); do
  column=${columns[n]}
  ((column >= 22 && column <= 35)) && harness_fail "the shot drawn over the water at $column"
  ((column <= 21)) && near=$((near + 1))
  if ((n > 0 && column <= columns[n - 1])); then harness_fail "the shot went back: ${columns[*]}"; fi
done
((near >= 3)) || harness_fail "the shot was seen on fewer than three cells before the lake: ${columns[*]}"
no_shot() { [ -z "$(shot_column)" ]; }
harness_wait_until "the shot to end" no_shot
harness_expect_equal "the player stays" "4 7" "$(game_position)"

game_menu
harness_keys x
harness_expect_equal "exit status" 0 "$(harness_wait_exit)"
harness_expect_terminal_restored
harness_finish
