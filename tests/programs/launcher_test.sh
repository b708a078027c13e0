#!/usr/bin/env bash
# The launcher, tarnwick-play, as an install holds it: the game folder made from the shipped data
# on the first run, new shipped files added later, the player's own changes kept, and the
# hand-over between game and editor. It runs from a scratch install whose programs are stand-ins
# that write down how they were started, and whose data can change between runs.
#   launcher_test.sh <source tree> <tarnwick-play of the build>
set -euo pipefail
source_tree=$1
launcher=$2
source "$(dirname "$0")/checks.sh"

# A scratch install: the launcher and the stand-ins in games/, the data in share/tarnwick/.
install="$work/install with 'quotes' and \$(blanks)"
games="$install/games"
data="$install/share/tarnwick"
mkdir -p "$games" "$data"
cp "$launcher" "$games/tarnwick-play"
cp "$source_tree"/data/* "$data/"
log="$work/programs.log"
# A stand-in program: one log line with its name, folder and TARNWICK_SCREEN; the game leaves
# temp.dat behind while $work/to_editor holds a count above 0, and ends with $work/game_status.
stand_in() {
  cat >"$games/$1" <<STAND_IN
#!/usr/bin/env bash
echo "$1 \$PWD \${TARNWICK_SCREEN:-}" >>"$log"
if [ "$1" = tarnwick ]; then
  count=\$(cat "$work/to_editor" 2>/dev/null || echo 0)
  if [ "\$count" -gt 0 ]; then
    echo \$((count - 1)) >"$work/to_editor"
    : >temp.dat
  fi
  exit "\$(cat "$work/game_status" 2>/dev/null || echo 0)"
fi
[ -e temp.dat ] && echo "temp.dat left for the editor" >>"$log"
exit 0
STAND_IN
  chmod +x "$games/$1"
}
stand_in tarnwick
stand_in tarn_ed

home="$work/home/tarnwick"
play() {
  : >"$log"
  TARNWICK_HOME="$home" "$games/tarnwick-play" "$@"
}
same() { cmp -s "$1" "$2"; }
logged() { [ "$(cat "$log")" = "$1" ]; }

# First run: every shipped data file, nothing else; the game runs in the game folder.
play
for file in "$data"/*.dat "$data"/*.tbk "$data"/*.tmk; do
  check "first run copies $(basename "$file")" same "$file" "$home/$(basename "$file")"
done
check "the notes on data/ stay behind" test ! -e "$home/README.md"
check "the game runs in the game folder" logged "tarnwick $home "

# The player changes the settings and one board; a new version ships a new board, another
# Config.dat and a new start.tbk.
printf ' 900  0  1 \r\n' >"$home/Config.dat"
echo "the player's own hollow" >"$home/hollow.tbk"
rm "$home/vault.tmk"
printf ' 250  1  0 \r\n' >"$data/Config.dat"
echo "a newer start" >"$data/start.tbk"
echo "a new board" >"$data/extra.tbk"
play
check "the player's Config.dat is kept" same "$home/Config.dat" <(printf ' 900  0  1 \r\n')
check "the player's board is kept" same "$home/hollow.tbk" <(echo "the player's own hollow")
check "a shipped file the player never changed is brought up to date" \
  same "$home/start.tbk" "$data/start.tbk"
check "a new shipped board is added" same "$home/extra.tbk" "$data/extra.tbk"
check "a deleted shipped file comes back as shipped" same "$home/vault.tmk" "$data/vault.tmk"

# Changed once, kept for good: another release does not take it over either.
printf ' 100  1  1 \r\n' >"$data/Config.dat"
play
check "the player's Config.dat survives a later release" \
  same "$home/Config.dat" <(printf ' 900  0  1 \r\n')

tree() { (cd "$install" && find . -type f -exec cksum {} + | sort); }
tree_before=$(tree)
play
check "preparing the folder writes nothing into the install" test "$(tree)" = "$tree_before"

# A game folder inside the tree the data ships in is refused, and nothing runs.
: >"$log"
refused() { ! TARNWICK_HOME="$1" "$games/tarnwick-play" 2>/dev/null; }
check "a game folder inside the install is refused" refused "$data"
check "and nothing was written there" test "$(tree)" = "$tree_before"
check "and no program ran" logged ""

# The hand-over: the game leaves temp.dat twice, so the editor runs twice, without the marker,
# and the game after each.
echo 2 >"$work/to_editor"
play
check "the editor runs after each game that asked for it" logged "tarnwick $home 
tarn_ed $home 
tarnwick $home 
tarn_ed $home 
tarnwick $home "
check "no temp.dat is left" test ! -e "$home/temp.dat"

echo 1 >"$work/to_editor"
echo 3 >"$work/game_status"
check "a game that fails ends the launcher with its status" test "$(play; echo $?)" = 3
check "and no editor runs" logged "tarnwick $home "
# The real game removes a temp.dat left behind when it starts; the stand-in does not.
rm "$work/game_status" "$work/to_editor" "$home/temp.dat"

play --editor
check "--editor starts the editor alone" logged "tarn_ed $home "
play --window
check "--window asks for the window front end" logged "tarnwick $home window"
check "an unknown option is refused" test "$(play --fast 2>/dev/null; echo $?)" = 2
check "and nothing runs" logged ""

# Where the game folder is without TARNWICK_HOME.
: >"$log"
env -u TARNWICK_HOME -u HOME XDG_DATA_HOME="$work/xdg" "$games/tarnwick-play"
check "without HOME, in \$XDG_DATA_HOME/tarnwick" logged "tarnwick $work/xdg/tarnwick "
: >"$log"
env -u TARNWICK_HOME -u XDG_DATA_HOME HOME="$work/user" "$games/tarnwick-play"
check "by default in ~/.local/share/tarnwick" logged "tarnwick $work/user/.local/share/tarnwick "

checks_finish
