# Helpers for playing the real game in tmux, on top of tmux_harness.sh. Source both:
#
#   source tests/e2e/tmux_harness.sh
#   source tests/e2e/game_harness.sh
#   game_start "$folder" "$tarnwick"            # the game, started in that folder
#   game_open start.tbk                          # F2, O and the picker's entries, in turn
#   game_walk Right 5                            # one key at a time, each step seen on the panel
#   game_cell 10 11                              # the character shown on board cell (10, 11)
#
# The probe drops up to two waiting keys at every step of anything that moves, so keys are sent
# one at a time and each is seen to act before the next; a key that still did nothing after a
# few seconds was dropped and is sent again (harness_send_until).
# shellcheck shell=bash

# Bash counts characters, not bytes, in the substrings below only in a UTF-8 locale.
export LC_ALL=C.UTF-8

GAME_SOURCE_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
GAME_DATA_DIR=$GAME_SOURCE_DIR/data
# shellcheck disable=SC2034  # used by the tests that source this file
GAME_ESC=$'\e'

# A program's path that holds in any folder.
game_absolute() {
  printf '%s/%s' "$(cd "$(dirname "$1")" && pwd)" "$(basename "$1")"
}

# Starts a command line in the given folder: game_start <folder> [NAME=value...] <program>.
# With GAME_STDERR set, the program's stderr goes to that file instead of the terminal.
game_start() {
  local folder=$1 words="" word
  shift
  for word in "$@"; do words+=" $(printf '%q' "$word")"; done
  [ -n "${GAME_STDERR:-}" ] && words+=" 2>$(printf '%q' "$GAME_STDERR")"
  harness_start "env -C $(printf '%q' "$folder")$words"
}

# A folder of its own for one run, with the shipped files in it when asked: game_folder <name> [data].
game_folder() {
  local folder=$HARNESS_DIR/$1
  mkdir -p "$folder"
  [ "${2:-}" = data ] && cp "$GAME_DATA_DIR"/*.dat "$GAME_DATA_DIR"/*.tbk "$GAME_DATA_DIR"/*.tmk "$folder/"
  printf '%s' "$folder"
}

# The player's position from the status panel as "x y", empty while the panel is hidden.
game_position() {
  harness_row 16 | sed -n 's/.*Player (x, y): *\(-\{0,1\}[0-9]*\) \/ *\(-\{0,1\}[0-9]*\).*/\1 \2/p'
}

# Presses a key and waits until the player stands on (x, y).
game_step() {
  local key=$1 x=$2 y=$3 before
  before=$(game_position)
  harness_send_until "$key" "the player go from ($before) to ($x $y)" \
    game_player_went "$key" "$before" "$x $y"
}

# The player stands on the place; 2 (the failure said) when they went somewhere else.
game_player_went() {
  local key=$1 before=$2 place=$3 now
  now=$(game_position)
  [ "$now" = "$place" ] && return 0
  if [ -n "$now" ] && [ "$now" != "$before" ]; then
    harness_fail "$key from ($before) should lead to ($place), the player stands at ($now)"
    return 2
  fi
  return 1
}

# The ammunition the status panel shows.
game_ammo() {
  harness_row 16 | sed -n 's/.*Ammo: *\([0-9]*\).*/\1/p'
}

# Fires once (Space) and waits until the round is spent; a Space that was dropped is sent again.
game_fire() {
  local before
  before=$(game_ammo)
  harness_send_until Space "a shot spend a round of $before" game_round_spent "$before"
}

# One round fewer than before; 2 (the failure said) when the count changed otherwise.
game_round_spent() {
  local before=$1 now
  now=$(game_ammo)
  [ "$now" = "$((before - 1))" ] && return 0
  [ "$now" = "$before" ] && return 1
  harness_expect_equal "rounds after one shot" "$((before - 1))" "$now"
  return 2
}

# Walks count steps (1 by default) in the direction of an arrow key, each one seen to land.
game_walk() {
  local key=$1 count=${2:-1} n x y
  for ((n = 0; n < count; ++n)); do
    read -r x y <<<"$(game_position)"
    if [ -z "$y" ]; then
      harness_fail "no player position on the status panel"
      return 1
    fi
    case $key in
      Up) y=$((y - 1)) ;;
      Down) y=$((y + 1)) ;;
      Left) x=$((x - 1)) ;;
      Right) x=$((x + 1)) ;;
      *) harness_fail "game_walk takes an arrow key, not $key"; return 1 ;;
    esac
    game_step "$key" "$x" "$y" || return 1
  done
}

# The character on board cell (x, y): screen row y + 1, column x + 1.
game_cell() {
  local line
  line=$(harness_row $(($2 + 1)))
  local glyph=${line:$1:1}
  printf '%s' "${glyph:- }"
}

game_cell_is() {
  [ "$(game_cell "$1" "$2")" = "$3" ]
}

game_wait_cell() {
  harness_wait_until "\"$3\" on board cell ($1, $2)" game_cell_is "$1" "$2" "$3"
}

# The board rows as the screen shows them (rows 2..14, inside the frame).
game_board() {
  harness_capture -S 1 -E 13
}

# The cells where the glyph shows on the board, as "x,y" words in reading order.
game_cells_showing() {
  local glyph=$1 y=0 line x
  while IFS= read -r line; do
    y=$((y + 1))
    for ((x = 1; x <= 78; ++x)); do
      [ "${line:$x:1}" = "$glyph" ] && printf '%s,%s ' "$x" "$y"
    done
  done < <(game_board)
}

game_menu() {
  harness_keys F2
  harness_wait_for "C) Cancel"
}

game_picker_shown() {
  harness_row 5 | grep -q '^         │>'
}

# On the picker: Down until the entry stands on the top row (each scroll seen), then Enter.
# Picking <.> or <..> lists a folder whose top row looks the same, so it is not offered here.
game_pick() {
  local entry=$1 top n
  harness_wait_until "the file picker" game_picker_shown || return 1
  for ((n = 0; n <= 100; ++n)); do
    top=$(harness_row 5)
    if [[ "$top" == *"│>$entry "* ]]; then
      harness_keys Enter
      harness_wait_until "the picker to take $entry" game_row_differs 5 "$top"
      return
    fi
    if [[ "$top" == "         │>   "* ]]; then
      harness_fail "no entry \"$entry\" in the picker"
      return 1
    fi
    harness_keys Down
    harness_wait_until "the picker to scroll" game_row_differs 5 "$top" || return 1
  done
}

game_row_differs() {
  [ "$(harness_row "$1")" != "$2" ]
}

# F2, O, then each entry in turn (folders as <name>, then the board file).
game_open() {
  game_menu || return 1
  harness_keys o
  local entry
  for entry in "$@"; do game_pick "$entry" || return 1; done
}

# Bumps into an object (the player stays) and waits for the first line of its message.
game_read_message() {
  local key=$1 text=$2
  # A bump that a loaded terminal dropped is sent again.
  harness_send_until "$key" "\"$text\" on the screen" harness_shows "$text" || return 1
  harness_expect_equal "the message's box" "┌$(line ─ 60)┐" "$(game_box_row 4)"
}

# Columns 10..71 of a row, where the box of messages, help and settings stands.
game_box_row() {
  local line
  line=$(harness_row "$1")
  printf '%s' "${line:9:62}"
}

# Closes the text window with Enter and waits for the board to come back.
game_close_message() {
  local text=$1
  harness_keys Enter
  harness_wait_gone "$text"
}

# On First Steps, from its start: up to the hermit, his welcome read and closed, his five rounds
# on the panel.
game_take_the_hermits_rounds() {
  game_walk Right 5
  game_walk Up 2
  game_read_message Up "Welcome to Tarnwick, traveller!"
  game_close_message "Welcome to Tarnwick"
  game_wait_status "Ammo:     5"
}

# On First Steps, from beside the hermit: over the bridge to the ruin and its yellow key, which
# says what it opens, then east to the yellow door, where the player stands before the warden.
# The guards on the way are walked into.
game_walk_past_the_yellow_key_to_the_warden() {
  game_walk Right 14
  game_walk Down 2
  game_walk Right 18
  game_walk Up 2
  game_walk Left
  # Onto the key, which talks as it is taken: its window covers the panel for a while.
  game_read_message Up "The yellow key! It opens the yellow door"
  game_close_message "The yellow key! It opens"
  harness_wait_until "the yellow key on the panel" game_status_shows "│ √"
  game_walk Right
  game_walk Down 3
  game_walk Right 26
  harness_expect_equal "before the warden" "67 7" "$(game_position)"
}

# A status-panel row shows the text (status rows are 16 and 17).
game_wait_status() {
  harness_wait_until "\"$1\" on the status panel" game_status_shows "$1"
}

game_status_shows() {
  { harness_row 16; harness_row 17; } | grep -qF -- "$1"
}

# The file holds exactly the bytes of the printf format.
game_file_holds() {
  # shellcheck disable=SC2059
  cmp -s "$1" <(printf "$2")
}

game_wait_file() {
  local file=$1 format=$2
  # shellcheck disable=SC2059
  harness_wait_until "$(basename "$file") to hold $(printf '%q' "$(printf "$format")")" \
    game_file_holds "$file" "$format"
}

game_expect_file() {
  local file=$1 format=$2
  # shellcheck disable=SC2059
  game_file_holds "$file" "$format" ||
    harness_fail "$(basename "$file") holds $(od -c "$file" 2>&1 | head -3), not $(printf '%q' "$(printf "$format")")"
}

# A row's colours and attributes include the sequence.
game_expect_styled() {
  local what=$1 row=$2 sequence=$3
  if ! harness_row_styled "$row" | grep -qF -- "$sequence"; then
    harness_fail "$what: row $row lacks $(printf '%q' "$sequence"): $(harness_row_styled "$row" | cat -v | head -c 300)"
  fi
}
