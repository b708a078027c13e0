#!/usr/bin/env bash
# The player's game folder as ./play prepares it: made from data/ on the first run, new shipped
# files added later, the player's own changes kept. Runs the real tools/common.sh from a copy of
# the source tree's layout, so that data/ can change between runs.
#   game_folder_test.sh <source tree>
set -euo pipefail
source_tree=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

check() {  # check <description> <command...>
  local what=$1
  shift
  if "$@"; then echo "ok   $what"; else echo "FAIL $what"; failures=$((failures + 1)); fi
}

root="$work/tree"
mkdir -p "$root/tools" "$root/data"
cp "$source_tree/tools/common.sh" "$root/tools/"
cp "$source_tree"/data/* "$root/data/"
home="$work/home/tarnwick"

prepare() {
  (TARNWICK_HOME="$home" && source "$root/tools/common.sh" && tarnwick_prepare_game_folder)
}
same() { cmp -s "$1" "$2"; }

# First run: every shipped data file, nothing else.
prepare
for file in "$root"/data/*.dat "$root"/data/*.tbk "$root"/data/*.tmk; do
  check "first run copies $(basename "$file")" same "$file" "$home/$(basename "$file")"
done
check "the notes on data/ stay in the source tree" test ! -e "$home/README.md"

# The player changes the settings and one board; a new version ships a new board, another
# Config.dat and a new start.tbk.
printf ' 900  0  1 \r\n' >"$home/Config.dat"
echo "the player's own hollow" >"$home/hollow.tbk"
rm "$home/vault.tmk"
printf ' 250  1  0 \r\n' >"$root/data/Config.dat"
echo "a newer start" >"$root/data/start.tbk"
echo "a new board" >"$root/data/extra.tbk"
prepare
check "the player's Config.dat is kept" same "$home/Config.dat" <(printf ' 900  0  1 \r\n')
check "the player's board is kept" same "$home/hollow.tbk" <(echo "the player's own hollow")
check "a shipped file the player never changed is brought up to date" \
  same "$home/start.tbk" "$root/data/start.tbk"
check "a new shipped board is added" same "$home/extra.tbk" "$root/data/extra.tbk"
check "a deleted shipped file comes back as shipped" same "$home/vault.tmk" "$root/data/vault.tmk"

# Changed once, kept for good: another release does not take it over either.
printf ' 100  1  1 \r\n' >"$root/data/Config.dat"
prepare
check "the player's Config.dat survives a later release" \
  same "$home/Config.dat" <(printf ' 900  0  1 \r\n')

tree() { (cd "$root" && find . -type f -exec cksum {} + | sort); }
tree_before=$(tree)
prepare
check "preparing the folder writes nothing into the source tree" test "$(tree)" = "$tree_before"

# A game folder inside the source tree is refused.
if (TARNWICK_HOME="$root/data" && source "$root/tools/common.sh" && tarnwick_prepare_game_folder) 2>/dev/null; then
  echo "FAIL a game folder inside the source tree is refused"
  failures=$((failures + 1))
else
  echo "ok   a game folder inside the source tree is refused"
fi
check "and nothing was written there" test "$(tree)" = "$tree_before"

[ "$failures" -eq 0 ]
