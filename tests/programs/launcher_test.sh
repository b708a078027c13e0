#!/usr/bin/env bash
# The launcher, tarnwick-play, as an install holds it: the game folder made from the shipped data
# on the first run, new shipped files added later, the player's own changes kept, and the
# hand-over between game and editor. It runs from a scratch install whose programs are stand-ins
# that write down how they were started, and whose data can change between runs.
#   launcher_test.sh <source tree> <tarnwick-play of the build> [window|no-window]
set -euo pipefail
source_tree=$1
launcher=$2
has_window=${3:-window}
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
# temp.dat behind while $work/to_editor holds a count above 0, reads a line typed at its terminal
# into $work/game_read while $work/game_reads is there, and ends with $work/game_status.
stand_in() {
  cat >"$games/$1" <<STAND_IN
#!/usr/bin/env bash
echo "$1 \$PWD \${TARNWICK_SCREEN:-}" >>"$log"
if [ "$1" = tarnwick ]; then
  echo "\$*" >"$work/game_arguments"
  count=\$(cat "$work/to_editor" 2>/dev/null || echo 0)
  if [ "\$count" -gt 0 ]; then
    echo \$((count - 1)) >"$work/to_editor"
    : >temp.dat
  fi
  if [ -e "$work/game_reads" ]; then
    read -r -t 10 typed || true
    echo "\${typed:-}" >"$work/game_read"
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
if [ "$has_window" = window ]; then
  play --window
  check "--window asks for the window front end" logged "tarnwick $home window"
else
  check "--window in a build without the window is refused" test "$(play --window 2>/dev/null; echo $?)" = 2
  check "and nothing runs" logged ""
fi
check "an unknown option is refused" test "$(play --fast 2>/dev/null; echo $?)" = 2
check "and nothing runs" logged ""

# How the game starts: a saved game continues, with the start board named for when the save is
# refused; without one a new game starts on the start board; either is recorded. --new sets the
# save aside as save.bak. start.tbk is named only when it is a file (a link to one counts).
arguments() { [ "$(cat "$work/game_arguments")" = "$1" ]; }
rm -f "$home/save.tws" "$home/save.bak"
play
check "a new game starts on start.tbk, recorded" arguments "--record .last.rec.new start.tbk"
echo "a save" >"$home/save.tws"
play
check "a saved game continues, recorded" \
  arguments "--record .last.rec.new --resume save.tws start.tbk"
play --plain
check "--plain is passed on to the game" \
  arguments "--plain --record .last.rec.new --resume save.tws start.tbk"
mkfifo "$home/save.bak"
play --new
check "--new starts afresh" arguments "--record .last.rec.new start.tbk"
check "and keeps the save as save.bak" test "$(cat "$home/save.bak")" = "a save"
check "and leaves no save.tws" test ! -e "$home/save.tws"
mkfifo "$home/save.tws"
play
check "a save that is not a file is still named, for the game to refuse" \
  arguments "--record .last.rec.new --resume save.tws start.tbk"
# --replay passes the recording on, with --fast or --check; a name that is not there from here
# is the game folder's (last.rec), one that is is made absolute, as the game runs elsewhere.
play --replay last.rec --check
check "--replay plays last.rec back, checked" arguments "--replay last.rec --check"
echo "a recording" >"$work/bug.rec"
(cd "$work" && play --replay bug.rec --fast)
check "a recording named from here" arguments "--replay $work/bug.rec --fast"
check "--check without --replay is refused" test "$(play --check 2>/dev/null; echo $?)" = 2
check "--replay with --new is refused" \
  test "$(play --replay last.rec --new 2>&1 | head -1)" = \
  "tarnwick-play: --replay plays a recording, without --new, --editor or --export-page"
check "and nothing runs" logged ""
echo 1 >"$work/game_status"
check "the replay's status is the launcher's" test "$(play --replay last.rec --check; echo $?)" = 1
rm "$work/game_status"
rm "$home/save.tws"
mv "$home/start.tbk" "$work/start.kept"
mkfifo "$home/start.tbk"
play
check "a start.tbk that is not a file is not named" arguments "--record .last.rec.new"
rm "$home/start.tbk"
ln -s "$work/start.kept" "$home/start.tbk"
play
check "a link to a board is" arguments "--record .last.rec.new start.tbk"
rm "$home/start.tbk"
mv "$work/start.kept" "$home/start.tbk"
echo "a save" >"$home/save.tws"
chmod a-w "$home"
got=$(play --new 2>&1; echo "status $?")
chmod u+w "$home"
if [ "$(id -u)" != 0 ]; then
  check "a save that cannot be set aside ends the launcher with one line" test "$got" = \
    "tarnwick-play: cannot set save.tws aside: Permission denied
status 1"
  check "and keeps it" test "$(cat "$home/save.tws")" = "a save"
fi
rm -f "$home/save.tws"

# A second launcher on the same game folder: while another holds the folder's lock, it says so
# and starts nothing, or, asked at a terminal and answered y, plays without keeping the game:
# the save stays the other game's, nothing is recorded, and the folder is left as it is.
hold_lock() {
  rm -f "$work/locked"
  flock -o "$home" sh -c ': >"$1/locked"; exec sleep 1000' sh "$work" &
  holder=$!
  trap 'release_lock; rm -rf "$work"' EXIT
  local tries
  for tries in $(seq 200); do
    [ -e "$work/locked" ] && return 0
    sleep 0.05
  done
  return 1
}
release_lock() {
  pkill -P "$holder" sleep || true
  wait "$holder" 2>/dev/null || true
  trap 'rm -rf "$work"' EXIT
}
# The launcher on a terminal, the answer typed there; what it printed in $work/answered. An answer
# the launcher did not ask for is read after it ends: script would wait two seconds for it to be.
play_answering() {
  : >"$log"
  printf '%s\n' "$1" | TARNWICK_HOME="$home" script -qec "$(printf '%q ' "$games/tarnwick-play" \
    "${@:2}"); cat >/dev/null" /dev/null >"$work/answered" || true
}
echo "a save" >"$home/save.tws"
echo "the other game's recording" >"$home/.last.rec.new"
rm -f "$home/save.bak"
check "a folder's lock is taken" hold_lock
echo "shipped while another game runs" >"$data/extra.tbk"
: >"$log"
got=$(TARNWICK_HOME="$home" "$games/tarnwick-play" </dev/null 2>&1; echo "status $?")
check "without a terminal, one line and nothing starts" test "$got" = \
  "Tarnwick is already running in this game folder.
status 1"
check "and no program ran" logged ""
play_answering ""
check "Enter at the question starts nothing" logged ""
check "after the question" grep -q "Play without keeping this game (y), or start nothing (Enter)?" \
  "$work/answered"
play_answering y
check "y plays the saved game without keeping it or recording" \
  arguments "--no-keep --resume save.tws start.tbk"
check "in the game folder" logged "tarnwick $home "
play_answering y --new
check "and with --new a new game, still kept by no one" arguments "--no-keep start.tbk"
check "whose save is not set aside" test "$(cat "$home/save.tws")" = "a save" -a ! -e "$home/save.bak"
check "the other game's recording is left to it" \
  test "$(cat "$home/.last.rec.new")" = "the other game's recording"
check "and the folder is not brought up to date" test "$(cat "$home/extra.tbk")" = "a new board"
release_lock
play
check "once the other game ends, the game is kept again" \
  arguments "--record .last.rec.new --resume save.tws start.tbk"
check "and the folder brought up to date" same "$home/extra.tbk" "$data/extra.tbk"
rm -f "$home/save.tws" "$home/.last.rec.new"

# A game that finished the adventure is kept in finished.tws, and the save is gone: the next
# game starts afresh, recorded, unless the player, asked at a terminal, goes back to where it
# ended (b). A game in progress, or --new, asks nothing.
echo "a finished game" >"$home/finished.tws"
: >"$log"
got=$(TARNWICK_HOME="$home" "$games/tarnwick-play" </dev/null 2>&1)
check "without a terminal a finished adventure starts afresh" \
  arguments "--record .last.rec.new start.tbk"
check "and says so in two lines" test "$got" = "You brought this adventure to its end last time.
It starts afresh; finished.tws keeps where it ended."
play_answering ""
check "Enter at the question starts it afresh" arguments "--record .last.rec.new start.tbk"
check "after the question" \
  grep -q "Start it afresh (Enter), or go back to where it ended (b)?" "$work/answered"
play_answering b
check "b goes back to the finished game" \
  arguments "--record .last.rec.new --resume finished.tws start.tbk"
echo 1 >"$work/to_editor"
play_answering b
check "and back to it after the editor" logged "tarnwick $home 
tarn_ed $home 
tarnwick $home "
check "still the finished game" \
  arguments "--record .last.rec.new --resume finished.tws start.tbk"
echo "a save" >"$home/save.tws"
# The game reads the line typed: no question took it.
: >"$work/game_reads"
play_answering b
check "a game in progress goes on without a question" \
  arguments "--record .last.rec.new --resume save.tws start.tbk"
check "none asked" test "$(grep -c "end last time" "$work/answered")" = 0
check "the line typed is the game's" test "$(cat "$work/game_read")" = b
play_answering b --new
check "--new starts afresh without one" arguments "--record .last.rec.new start.tbk"
check "none asked with --new" test "$(grep -c "end last time" "$work/answered")" = 0
check "the line typed is the game's with --new" test "$(cat "$work/game_read")" = b
rm "$work/game_reads"
check "the finished game stays" test "$(cat "$home/finished.tws")" = "a finished game"
rm -f "$home/save.tws" "$home/save.bak" "$home/finished.tws" "$home/.last.rec.new"

# Where the game folder is without TARNWICK_HOME.
: >"$log"
env -u TARNWICK_HOME -u HOME XDG_DATA_HOME="$work/xdg" "$games/tarnwick-play"
check "without HOME, in \$XDG_DATA_HOME/tarnwick" logged "tarnwick $work/xdg/tarnwick "
: >"$log"
env -u TARNWICK_HOME -u XDG_DATA_HOME HOME="$work/user" "$games/tarnwick-play"
check "by default in ~/.local/share/tarnwick" logged "tarnwick $work/user/.local/share/tarnwick "

# Values of the environment are folder names and nothing else: a relative TARNWICK_HOME is one
# line and status 2, and nothing is made where the launcher was started; a relative
# XDG_DATA_HOME is passed over.
#   TARNWICK_HOME | XDG_DATA_HOME | status | where the game runs, or the one line on stderr
: >"$work/a file"
mkdir -p "$work/cwd"
while IFS='|' read -r tarnwick_home xdg status expected; do
  what="TARNWICK_HOME=$tarnwick_home XDG_DATA_HOME=$xdg"
  : >"$log"
  got=$(cd "$work/cwd" && env -u TARNWICK_HOME -u XDG_DATA_HOME HOME="$work/user" \
    ${tarnwick_home:+TARNWICK_HOME="$tarnwick_home"} ${xdg:+XDG_DATA_HOME="$xdg"} \
    "$games/tarnwick-play" 2>&1 >/dev/null; echo "status $?")
  if [ "$status" = 0 ]; then
    check "$what: the game runs in $expected" logged "tarnwick $expected "
  else
    check "$what: one line" test "$got" = "$expected
status $status"
    check "$what: and nothing runs" logged ""
  fi
  check "$what: nothing is made where it started" test -z "$(ls -A "$work/cwd")"
done <<TABLE
-p||2|tarnwick-play: cannot use -p as the game folder: not an absolute path
--help||2|tarnwick-play: cannot use --help as the game folder: not an absolute path
-m777||2|tarnwick-play: cannot use -m777 as the game folder: not an absolute path
relative/home||2|tarnwick-play: cannot use relative/home as the game folder: not an absolute path
$work/-p||0|$work/-p
$work/--help||0|$work/--help
$work/a file/home||2|tarnwick-play: cannot use $work/a file/home as the game folder: Not a directory
$work/a file||2|tarnwick-play: cannot use $work/a file as the game folder: Not a directory
|relative/xdg|0|$work/user/.local/share/tarnwick
|-p|0|$work/user/.local/share/tarnwick
|$work/-m777|0|$work/-m777/tarnwick
TABLE

# A game folder holding what no file should be, under the names of shipped files and of
# .shipped: the launcher neither hangs nor reads them, and the game runs.
odd="$work/odd folder"
TARNWICK_HOME="$odd" "$games/tarnwick-play"
rm "$odd/help.dat" "$odd/start.tbk" "$odd/.shipped" "$odd/Config.dat"
mkfifo "$odd/help.dat"
ln -s /dev/zero "$odd/start.tbk"
truncate -s 8G "$odd/.shipped"
ln -s Config.dat "$odd/Config.dat"
: >"$log"
check "a FIFO, /dev/zero, a sparse 8 GB file and a link loop do not hold the launcher" \
  timeout 20 env TARNWICK_HOME="$odd" "$games/tarnwick-play" 2>"$work/odd.err"
check "one line says .shipped is not read" test "$(cat "$work/odd.err")" = \
  "tarnwick-play: $odd/.shipped is too large; the game folder's files are kept as they are"
check "and the game runs" logged "tarnwick $odd "
check "and they are left as they were" \
  test -p "$odd/help.dat" -a -L "$odd/start.tbk" -a -L "$odd/Config.dat"

# A link planted as .shipped is replaced; where it leads is never written.
echo "not the launcher's" >"$work/outside"
rm "$odd/.shipped"
ln -s "$work/outside" "$odd/.shipped"
TARNWICK_HOME="$odd" "$games/tarnwick-play"
check "a link planted as .shipped is replaced" test -f "$odd/.shipped" -a ! -L "$odd/.shipped"
check "and the file it led to is untouched" test "$(cat "$work/outside")" = "not the launcher's"

check "--help shows the usage, and succeeds" test "$(play --help)" = \
"Usage: tarnwick-play [--window] [--plain] [--editor] [--data FOLDER] [--new] [--export-page FOLDER OUT] [--start NAME] [--page FOLDER] [--replay FILE] [--fast] [--check]
  --window                  show the game in a window of its own (TARNWICK_SCREEN=window)
  --plain                   for a terminal screen reader (the game's --plain)
  --editor                  start the board editor instead of the game
  --data FOLDER             the shipped data to make the game folder from
  --new                     start the adventure afresh; the saved game is kept as save.bak
  --export-page FOLDER OUT  write into OUT a page that plays FOLDER's boards
  --start NAME              the board the exported page starts on (start.tbk)
  --page FOLDER             the built page to export, instead of the install's
  --replay FILE             play a recording back (last.rec: the last game) in the game folder
  --fast                    with --replay: as fast as it goes
  --check                   with --replay: no screen, the final state or where it went astray
The game folder is \$TARNWICK_HOME, by default \${XDG_DATA_HOME:-~/.local/share}/tarnwick."
check "--data without a folder is refused" test "$(play --data 2>/dev/null; echo $?)" = 2
check "--export-page without OUT is refused" \
  test "$(play --export-page "$work" 2>/dev/null; echo $?)" = 2
check "--start without --export-page is refused" test "$(play --start start.tbk 2>&1; echo $?)" = \
"tarnwick-play: --start goes with --export-page
$(play --help)
2"
check "and nothing runs" logged ""

# --export-page: the install's page (share/tarnwick/page, stand-ins here, the adventure's help and
# settings in its boards/) with the folder's boards, the help about them and the settings in
# OUT/boards and their index in OUT/boards/index.txt; a link or an odd name is no board.
page="$data/page"
mkdir -p "$page/boards"
for file in index.html tarnwick.js tarnwick.wasm tarnwick.data tarnwick.svg; do
  echo "the page's $file" >"$page/$file"
done
printf '$Index\n&HELP\nThe adventure of the shipped boards.\n\n!Start;Start\n*\n$Start\nThe shipped boards.\n*\n' \
  >"$page/boards/help.dat"
echo "the shipped settings" >"$page/boards/Config.dat"
echo "the shipped start" >"$page/boards/start.tbk"
designs="$work/designs with blanks"
mkdir -p "$designs/deeper" "$work/no start" "$work/no boards" "$work/empty out"
printf ' 1.71 \r\nthe harbour\r\n' >"$designs/start.tbk"
printf ' 1.71 \r\nthe lane\r\n' >"$designs/lane.tmk"
echo "not a board" >"$designs/notes.txt"
echo "a hidden board" >"$designs/.hidden.tbk"
ln -s "$designs/start.tbk" "$designs/linked.tbk"
echo "the lane" >"$work/no start/lane.tbk"
echo "notes" >"$work/no boards/notes.txt"
: >"$work/a file"
mkdir -p "$work/full out" && : >"$work/full out/kept"
ln -s "$work/empty out" "$work/linked out"
export_page() { play --export-page "$@" 2>&1 >/dev/null; echo "status $?"; }
out="$work/out"
check "a page of the folder's boards is written" \
  test "$(play --export-page "$designs" "$out")" = \
  "The page is in $out: put what is in it on any static web host."
for file in index.html tarnwick.js tarnwick.wasm tarnwick.data tarnwick.svg; do
  check "with the install's $file" same "$page/$file" "$out/$file"
done
check "the boards' index starts on start.tbk" test "$(cat "$out/boards/index.txt")" = "tarnwick-page 1
start start.tbk
file lane.tmk
file start.tbk
file help.dat
file Config.dat"
for board in lane.tmk start.tbk; do
  check "and its $board as it is" same "$designs/$board" "$out/boards/$board"
done
check "with the page's settings" same "$page/boards/Config.dat" "$out/boards/Config.dat"
check "and its help, about these boards" test "$(sed -n '2,6p;11,24p' "$out/boards/help.dat")" = \
"&HELP
\"The game starts on this board, and goes on where\"
you left it when you come back. F2 and O open any
board.
&start.tbk     the harbour
&GETTING STARTED
\"The game starts on the first board below, and when\"
\"you leave it (F2 and X, or closing the game) it is\"
kept: the next time it goes on where you were. F2 and O
open any board. The boards of this adventure:

&start.tbk     the harbour
&lane.tmk      the lane

!Symbols;What the symbols are
!Moving;Moving and the keys of the game
!Menu;The menu (F2)
!Index;Back to the index
*"
check "and nothing else" test "$(ls -A "$out/boards" | tr '\n' ' ')" = \
  "Config.dat help.dat index.txt lane.tmk start.tbk "
check "into an empty folder, starting on another board" \
  test "$(export_page "$designs" "$work/empty out" --start lane.tmk)" = "status 0"
check "whose index starts there" test "$(sed -n 2p "$work/empty out/boards/index.txt")" = \
  "start lane.tmk"
check "and whose help lists it first" test "$(grep '^&' "$work/empty out/boards/help.dat" | head -2)" = \
  "&HELP
&lane.tmk      the lane"
# A launcher in a build folder (no install beside it) takes the page ./web built beside that.
build="$work/build"
mkdir -p "$build"
cp "$launcher" "$build/tarnwick-play"
mkdir -p "$build-web"
cp -r "$page" "$build-web/page"
check "a build's launcher exports the page built beside it" \
  test "$("$build/tarnwick-play" --export-page "$designs" "$work/from the build" 2>&1; echo $?)" = \
  "The page is in $work/from the build: put what is in it on any static web host.
0"
check "the page's own --page" test "$(play --export-page "$designs" "$work/own" --page "$designs" \
  2>&1; echo $?)" = "tarnwick-play: there is no built page in $designs (./web --build builds it)
2"
# What is refused, with one line and status 2, writing nothing.
#   FOLDER | OUT | --start | the line
while IFS='|' read -r from to start expected; do
  before=$(ls -A "$work" | tr '\n' ' ')
  check "$from into $to: refused" test "$(export_page "$from" "$to" ${start:+--start "$start"})" = \
    "tarnwick-play: $expected
status 2"
  check "$from into $to: nothing is written" test "$(ls -A "$work" | tr '\n' ' ')" = "$before"
done <<TABLE
$work/missing|$work/new||$work/missing is not a folder
$work/a file|$work/new||$work/a file is not a folder
$work/no boards|$work/new||$work/no boards holds no boards (*.tbk, *.tmk)
$work/no start|$work/new||$work/no start has no board start.tbk to start on
$designs|$work/new|linked.tbk|$designs has no board linked.tbk to start on
$designs|$work/new|../start.tbk|$designs has no board ../start.tbk to start on
$designs|$work/a file||cannot write the page into $work/a file: it is there already and is not an empty folder
$designs|$work/full out||cannot write the page into $work/full out: it is there already and is not an empty folder
$designs|$work/linked out||cannot write the page into $work/linked out: it is there already and is not an empty folder
$designs|$out||cannot write the page into $out: it is there already and is not an empty folder
TABLE
check "and no program ran" logged ""

# A board the game could not open (past 4 MB) ends the export with one line, and nothing is
# left behind: no OUT, no scratch folder beside it; without it the next export writes the page.
truncate -s 5M "$designs/huge.tbk"
check "a board too large: one line and status 1" \
  test "$(export_page "$designs" "$work/new")" = "tarnwick-play: huge.tbk is too large; nothing is written into $work/new
status 1"
check "and nothing is left behind" test -z "$(ls -A "$work" | grep -e '^new$' -e '^\.tarnwick')"
rm "$designs/huge.tbk"
check "the next export writes the page" test "$(export_page "$designs" "$work/new")" = "status 0"
check "with the boards" test "$(ls -A "$work/new/boards" | tr '\n' ' ')" = \
  "Config.dat help.dat index.txt lane.tmk start.tbk "
mkdir "$work/private out"
chmod 700 "$work/private out"
export_page "$designs" "$work/private out" >/dev/null
check "an empty OUT keeps its mode" test "$(stat -c %a "$work/private out")" = 700

# A disk that fills up while a shipped file is copied (a limit on the size of files stands in for
# it, 4 KB here): the old file stays whole, one line says what failed, and the next run copies it.
full="$work/full disk"
TARNWICK_HOME="$full" "$games/tarnwick-play"
cp "$full/start.tbk" "$work/start.before"
{ cat "$work/start.before"; head -c 10000 /dev/zero | tr '\0' x; } >"$data/start.tbk"
: >"$log"
got=$( (ulimit -f 4; trap '' XFSZ; TARNWICK_HOME="$full" "$games/tarnwick-play" 2>&1 >/dev/null) )
check "a full disk leaves the old start.tbk whole" same "$full/start.tbk" "$work/start.before"
check "and says so in one line" test "$got" = \
  "tarnwick-play: cannot copy start.tbk into $full: File too large"
check "and leaves no scratch file" test -z "$(cd "$full" && ls -A | grep -v -e '^\.shipped$' -e '\.dat$' -e '\.tbk$' -e '\.tmk$')"
TARNWICK_HOME="$full" "$games/tarnwick-play"
check "the next run copies it" same "$full/start.tbk" "$data/start.tbk"

# Statuses and signals. A game that waits until SIGTERM, says so, and hands over to the editor.
cat >"$games/tarnwick" <<STAND_IN
#!/usr/bin/env bash
trap 'echo "tarnwick got TERM" >>"$log"; kill \$! 2>/dev/null; : >temp.dat; exit 0' TERM
echo \$\$ >"$work/game.pid"
echo "tarnwick waits" >>"$log"
sleep 1000 &
wait \$!
STAND_IN
wait_until_logged() {  # the log holds the line, within 10 s
  local tries
  for tries in $(seq 200); do
    grep -qx "$1" "$log" && return 0
    sleep 0.05
  done
  return 1
}
# tarnwick-play in a process group of its own, in the background; its id in $launcher.
start_launcher() {
  : >"$log"
  TARNWICK_HOME="$home" setsid "$games/tarnwick-play" &
  launcher=$!
  check "the game waits" wait_until_logged "tarnwick waits"
}
# The launcher's exit status, in $status.
wait_for_launcher() {
  status=0
  wait "$launcher" || status=$?
}

# Sent to the launcher alone, SIGTERM is not passed on (the game keeps what it would save);
# once the game ends, no other program starts, and the launcher ends with 128 + 15.
start_launcher
kill -TERM "$launcher"
check "SIGTERM to the launcher alone leaves the game running" kill -TERM "$(cat "$work/game.pid")"
wait_for_launcher
check "and ends the launcher without the editor, status 143" test "$status" = 143
check "the game got one SIGTERM, its own" logged "tarnwick waits
tarnwick got TERM"
rm -f "$home/temp.dat"

# While its game runs the launcher holds the game folder's lock, and drops it when it ends.
start_launcher
got=$(TARNWICK_HOME="$home" "$games/tarnwick-play" </dev/null 2>&1; echo "status $?")
check "a second launcher finds the game running" test "$got" = \
  "Tarnwick is already running in this game folder.
status 1"
end_launcher() {
  kill -TERM "$launcher"
  kill -TERM "$(cat "$work/game.pid")"
  wait_for_launcher
  rm -f "$home/temp.dat"
}
end_launcher
# The game waits: the second launcher took the lock.
start_launcher
end_launcher

# Sent to the process group, as a service manager or timeout sends it: the game gets it once.
start_launcher
kill -TERM -- "-$launcher"
wait_for_launcher
check "SIGTERM to the process group: status 143" test "$status" = 143
check "and the game got it once" logged "tarnwick waits
tarnwick got TERM"
rm -f "$home/temp.dat"

# A game that a signal ends: the launcher ends with 128 + its number.
for signal in KILL SEGV; do
  printf '#!/usr/bin/env bash\nkill -%s $$\n' "$signal" >"$games/tarnwick"
  check "a game ended by SIG$signal: status 128 + $(kill -l "$signal")" \
    test "$(play; echo $?)" = $((128 + $(kill -l "$signal")))
done

rm "$games/tarn_ed"
check "a program that is missing: one line and status 127" \
  test "$(play --editor 2>&1; echo $?)" = "tarnwick-play: cannot start $games/tarn_ed: No such file or directory
127"

checks_finish
