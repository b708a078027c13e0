#!/usr/bin/env bash
# Continue where you left off, as a player does: the first ./play on a fresh game folder shows
# First Steps; a walk to the hermit, his rounds taken and F2 X; then the next ./play shows the
# same board, place, ammo and score, and the hermit remembers that he gave them. A closing signal
# keeps the game too, and --new starts afresh.
#   game_resume_test.sh <build folder>/tarnwick
set -u
source "$(dirname "$0")/tmux_harness.sh"
source "$(dirname "$0")/game_harness.sh"
game=$(game_absolute "$1")
folder=$HARNESS_DIR/home
play() {
  game_start "$HARNESS_DIR" TARNWICK_HOME="$folder" TARNWICK_BUILD="$(dirname "$game")" \
    TARNWICK_SOUND=off "$GAME_SOURCE_DIR/play" "$@"
}

play
harness_wait_for "<<< First Steps >>>"
game_take_the_hermits_rounds
game_walk Right 3
panel=$({ harness_row 16; harness_row 17; })
game_menu
harness_keys x
harness_expect_equal "exit status" 0 "$(harness_wait_exit)"
[ -f "$folder/save.tws" ] || harness_fail "F2 X kept no save"
head -1 "$folder/save.tws" | grep -qx "tarnwick-save 3" || harness_fail "not a save: $(head -c 80 "$folder/save.tws")"

play
harness_wait_for "<<< First Steps >>>"
harness_expect_equal "the panel after ./play again" "$panel" "$({ harness_row 16; harness_row 17; })"
# The hermit's first words were said: a second touch has his parting line.
game_walk Left 3
game_read_message Up "Good luck! Press F1 at any time for help."
game_close_message "Good luck!"
game_wait_status "Ammo:     5"
# What he said is in the log.
harness_keys l
harness_wait_for "What people said, newest first:"
harness_wait_for "Welcome to Tarnwick, traveller!"
harness_keys Enter
harness_wait_gone "What people said"

# A closing signal keeps the game as well.
game_walk Right
moved=$(game_position)
# To the game itself: the launcher leaves closing to the program it runs.
pkill -TERM -P "$(harness_pid)" -x tarnwick
harness_expect_equal "exit status after SIGTERM" 143 "$(harness_wait_exit)"
play
harness_wait_for "<<< First Steps >>>"
harness_expect_equal "the place after SIGTERM" "$moved" "$(game_position)"
game_walk Down
panel_value() {
  { harness_row 16; harness_row 17; } | sed -n "s/.*$1: *\(-\{0,1\}[0-9]*\).*/\1/p"
}
read -r x y <<<"$(game_position)"
expected="\"First Steps\" at $x, $y: health $(panel_value Health), ammo $(panel_value Ammo),"
expected+=" score $(panel_value Score), gems $(panel_value Gems), torches $(panel_value Torches)"
game_menu
harness_keys x
harness_wait_exit >/dev/null
# The game continued a third time is last.rec, from its save to where it was left.
head -1 "$folder/last.rec" | grep -qx "tarnwick recording 3" || harness_fail "no recording"
grep -q "^saved " "$folder/last.rec" || harness_fail "last.rec does not start from the save"
harness_expect_equal "./play --replay last.rec --check" "$expected" \
  "$(TARNWICK_HOME="$folder" TARNWICK_BUILD="$(dirname "$game")" "$GAME_SOURCE_DIR/play" \
    --replay last.rec --check)"

# --new: First Steps afresh, the player where the board puts him; the game is kept as save.bak.
cp "$folder/save.tws" "$HARNESS_DIR/kept.tws"
play --new
harness_wait_for "<<< First Steps >>>"
harness_wait_for "Ammo:     0"
harness_expect_equal "the place after --new" "4 7" "$(game_position)"
cmp -s "$folder/save.bak" "$HARNESS_DIR/kept.tws" || harness_fail "--new did not keep save.bak"
game_menu
harness_keys x
harness_wait_exit >/dev/null

# A broken save says why and where it was set aside, and the board named beside it opens
# instead; the next game keeps its own save, and the broken one is still there after it.
printf 'tarnwick-save 1\nfolder /x\n' >"$folder/save.tws"
cp "$folder/save.tws" "$HARNESS_DIR/broken.tws"
errors=$HARNESS_DIR/resume.err
GAME_STDERR=$errors game_start "$folder" "$game" --resume save.tws start.tbk
harness_wait_for "<<< First Steps >>>"
harness_wait_for "Cannot continue: the file is cut short"
game_menu
harness_keys x
harness_wait_exit >/dev/null
harness_expect_equal "the refusal" \
  "Cannot continue: the file is cut short; set aside as save.refused.tws; starting the adventure afresh" \
  "$(cat "$errors")"
head -1 "$folder/save.tws" | grep -qx "tarnwick-save 3" || harness_fail "the next game kept no save"
play
harness_wait_for "<<< First Steps >>>"
game_menu
harness_keys x
harness_wait_exit >/dev/null
cmp -s "$folder/save.refused.tws" "$HARNESS_DIR/broken.tws" ||
  harness_fail "the broken save is not kept as save.refused.tws"
harness_finish
