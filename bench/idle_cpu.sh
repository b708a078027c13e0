#!/usr/bin/env bash
# What the game costs while the player does nothing, side by side in one run with a program that
# blocks in poll on its input (the lower limit) and, when given, another build of the game (the
# previous commit, say): CPU share of one core, wake-ups a second and threads, on the empty
# board, on First Steps and on a board of ten walking objects, in the terminal (tmux; First Steps
# also with sound on, where the machine has no sound device) and in the window (Xvfb); then the
# time from exec to the first frame in the terminal, with and without a sound device, and the
# time the exit takes (bench/start_light.sh has more of the start).
#   bench/idle_cpu.sh [build folder] [other build folder] [seconds]
# The defaults are build/, none, and 30 seconds per measurement. IDLE_ROWS, a pattern, measures
# only the rows whose labels match it (IDLE_ROWS='game over' ./bench/idle_cpu.sh). CPU time is
# read from /proc/<pid>/schedstat (nanoseconds), wake-ups are voluntary context switches, over all threads.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
other=${2:+$(cd "$2" && pwd)}
seconds=${3:-30}
source "$root/tests/e2e/tmux_harness.sh"
source "$root/tests/e2e/game_harness.sh"
HARNESS_TIMEOUT=20

# CPU nanoseconds and voluntary switches of a process, summed over its threads.
cost_of() {
  local pid=$1 cpu=0 switches=0 task value
  for task in /proc/"$pid"/task/*; do
    read -r value _ <"$task/schedstat" && cpu=$((cpu + value))
    value=$(sed -n 's/^voluntary_ctxt_switches:\s*//p' "$task/status")
    switches=$((switches + value))
  done
  echo "$cpu $switches"
}

# Prints "<cpu %> <wake-ups/s> <threads>" for the process over the measuring time.
measure() {
  local pid=$1 before after threads
  sleep 2  # the board's opening and its first message settle
  before=$(cost_of "$pid")
  sleep "$seconds"
  after=$(cost_of "$pid")
  threads=$(ls /proc/"$pid"/task | wc -l)
  set -- $before $after
  awk -v c0="$1" -v s0="$2" -v c1="$3" -v s1="$4" -v t="$seconds" -v n="$threads" \
    'BEGIN { printf "%7.3f %% %8.1f /s %4d", (c1 - c0) / (t * 1e7), (s1 - s0) / t, n }'
}

# A folder with the shipped files, the walkers' board and Config.dat at speed 500.
folder=$HARNESS_DIR/play
mkdir -p "$folder"
cp "$root"/data/*.dat "$root"/data/*.tbk "$root"/data/*.tmk "$folder/"
"$build/bench/idle_boards" "$folder"

# Whether the row of this label is to be measured.
wanted() {
  [[ $1 =~ ${IDLE_ROWS:-.} ]]
}

# One row: the terminal, a program, a board ("" for the empty board), the sound setting and the
# program's own options.
terminal_row() {
  local label=$1 program=$2 board=$3 sound=${4:-off}
  shift 4 2>/dev/null || shift $#
  wanted "$label" || return 0
  # The program's words split: the reference takes its own arguments.
  game_start "$folder" TARNWICK_SOUND="$sound" $program "$@"
  if [ "${program%% *}" != "$build/bench/poll_reference" ]; then
    harness_wait_for "Health" || return
    [ -n "$board" ] && { game_open "$board" || return; }
  fi
  printf '%-28s %s\n' "$label" "$(measure "$(harness_pid)")"
  harness_stop
}

echo "Idle cost at speed 500, ${seconds} s each:             CPU of a core   wake-ups threads"
terminal_row "terminal  reference (poll)" "$build/bench/poll_reference" ""
# What ten walkers cost at least: 25 wake-ups a second, each writing their steps' bytes.
terminal_row "terminal  reference (25/s, 219 B)" "$build/bench/poll_reference 25 219" ""
for board in "" start.tbk walkers.tbk; do
  name=${board:-empty board}
  terminal_row "terminal  $name" "$build/tarnwick" "$board"
  [ -n "$other" ] && terminal_row "terminal  $name (other)" "$other/tarnwick" "$board"
done
terminal_row "terminal  start.tbk, sound on" "$build/tarnwick" start.tbk on
[ -n "$other" ] && terminal_row "terminal  start.tbk, sound on (other)" "$other/tarnwick" start.tbk on
# The game over, as ./play plays it: recorded. The row after it gives the recording's size.
recorded_game_over() {
  local label=$1 program=$2
  rm -f "$folder/over.rec"
  terminal_row "$label" "$program" over.tbk off --record over.rec
  # Written as the game unwinds from the closed terminal.
  for _ in $(seq 50); do [ -f "$folder/over.rec" ] && break; sleep 0.1; done
  [ -f "$folder/over.rec" ] &&
    printf '%-28s %8d bytes in %d s\n' "  its recording" "$(stat -c %s "$folder/over.rec")" \
      "$((seconds + 2))"
}
recorded_game_over "terminal  game over" "$build/tarnwick"
[ -n "$other" ] && recorded_game_over "terminal  game over (other)" "$other/tarnwick"

# The window, with the board opened from the command line.
window_row() {
  local label=$1 program=$2 board=$3 pid
  wanted "$label" || return 0
  (cd "$folder" && DISPLAY=$display TARNWICK_SCREEN=window TARNWICK_SOUND=off \
    SDL_RENDER_DRIVER=software exec "$program" $board) >/dev/null 2>&1 &
  pid=$!
  printf '%-28s %s\n' "$label" "$(measure "$pid")"
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
}

source "$root/bench/xvfb.sh"
if command -v Xvfb >/dev/null && command -v xdotool >/dev/null && xvfb_start; then
  trap 'kill "$XVFB_PID" 2>/dev/null; harness_cleanup' EXIT
  display=$XVFB_DISPLAY
  for board in "" start.tbk walkers.tbk; do
    name=${board:-empty board}
    window_row "window    $name" "$build/tarnwick" "$board"
    [ -n "$other" ] && window_row "window    $name (other)" "$other/tarnwick" "$board"
  done
fi

# From exec to the first frame (the status panel drawn) and from the exit key to the end, in
# the terminal; the device missing (SDL_AUDIODRIVER=alsa on a machine without a sound card,
# else whatever the machine has), and sound off.
first_frame() {
  local label=$1
  shift
  "$build/bench/first_frame" "$folder" "$@" | sed "s/^/$(printf '%-28s ' "$label")/"
}
if [ -x "$build/bench/first_frame" ] && wanted "sound on"; then
  echo "Start and exit, median and slowest of 20 runs:"
  first_frame "sound on" "$build/tarnwick"
  first_frame "sound off" "$build/tarnwick" TARNWICK_SOUND=off
  if [ -n "$other" ]; then
    first_frame "sound on (other)" "$other/tarnwick"
    first_frame "sound off (other)" "$other/tarnwick" TARNWICK_SOUND=off
  fi
fi
