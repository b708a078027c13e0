# Drives the programs' window front end on an X server of its own (Xvfb, no window manager), for
# end-to-end tests. Source it after tmux_harness.sh, whose waits, checks and report it shares:
#
#   source tests/e2e/tmux_harness.sh
#   source tests/e2e/window_harness.sh
#   window_start "$folder" [NAME=value...] "$tarnwick" [argument...]   # in a window, in that folder
#   window_keys Right F4                      # xdotool key names, sent to the window
#   window_picture shot.png                   # what the window shows
#   window_wait_picture "the start-up page" "$expected"   # until it shows exactly that picture
#   window_wait_exit                          # until the program ends; its status in WINDOW_STATUS
#
# The programs run with TARNWICK_SCREEN=window and TARNWICK_SOUND=off, their stderr in
# $WINDOW_STDERR, and on SDL's software renderer, so that the window scales its picture exactly
# as game_picture does (renderers may differ in which pixel a boundary falls on). Pictures are
# compared pixel for pixel with ImageMagick. The server and the
# program are ended when the sourcing script exits.
# shellcheck shell=bash

WINDOW_STDERR=$HARNESS_DIR/stderr
WINDOW_SERVER_PID=
WINDOW_PROGRAM_PID=
WINDOW_ID=

window_cleanup() {
  [ -n "$WINDOW_PROGRAM_PID" ] && kill "$WINDOW_PROGRAM_PID" 2>/dev/null
  [ -n "$WINDOW_SERVER_PID" ] && kill "$WINDOW_SERVER_PID" 2>/dev/null
  harness_cleanup
}
trap window_cleanup EXIT

# A failure shows the window's picture, kept where it can be looked at after the test.
harness_screen() {
  local kept
  kept=$(mktemp "${TMPDIR:-/tmp}/tarnwick-window-XXXXXX.png")
  if window_picture "$kept"; then
    echo "the window's picture is in $kept"
  else
    echo "no picture of the window"
  fi
}

# The server picks a display number that is free and says which once it takes connections. It
# never resets: a reset when its last client leaves refuses the next program for a moment.
window_start_server() {
  local numbers=$HARNESS_DIR/display
  : >"$numbers"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$numbers" >"$HARNESS_DIR/xvfb.log" 2>&1 &
  WINDOW_SERVER_PID=$!
  harness_wait_until "the X server" test -s "$numbers" || return 1
  export DISPLAY=":$(head -n 1 "$numbers")"
}

window_start() {
  local folder=$1
  shift
  [ -n "$WINDOW_SERVER_PID" ] || window_start_server || return 1
  (cd "$folder" && exec env TARNWICK_SCREEN=window TARNWICK_SOUND=off SDL_RENDER_DRIVER=software \
    "$@" </dev/null >"$HARNESS_DIR/stdout" 2>"$WINDOW_STDERR") &
  WINDOW_PROGRAM_PID=$!
  window_wait_for_window
}

# The program and the processes it started (a launcher's game), deepest last.
window_processes() {
  local child
  echo "$1"
  for child in $(pgrep -P "$1"); do window_processes "$child"; done
}

# The window of the program or of a program it started (SDL gives it the process's id), once the
# server shows it; the window of a program that ended before may still be listed for a moment.
window_find() {
  local process
  WINDOW_ID=
  for process in $(window_processes "$WINDOW_PROGRAM_PID"); do
    WINDOW_ID=$(xdotool search --all --onlyvisible --pid "$process" --name '^Tarnwick$' \
      2>/dev/null | sort -n | tail -n 1)
    [ -n "$WINDOW_ID" ] && break
  done
  [ -n "$WINDOW_ID" ] && window_geometry >/dev/null
}

window_wait_for_window() {
  WINDOW_ID=
  harness_wait_until "the window to open" window_find && return
  if kill -0 "$WINDOW_PROGRAM_PID" 2>/dev/null; then
    echo "the program runs; the server's windows named Tarnwick: $(xdotool search --name Tarnwick 2>&1 | tr '\n' ' ')"
  else
    echo "the program has ended; it wrote: $(cat "$WINDOW_STDERR")"
  fi
  return 1
}

# The window's place on the screen as ImageMagick's WxH+X+Y.
window_geometry() {
  local WIDTH HEIGHT X Y
  eval "$(xdotool getwindowgeometry --shell "$WINDOW_ID" 2>/dev/null | grep -E '^(WIDTH|HEIGHT|X|Y)=[0-9]+$')"
  [ -n "${WIDTH:-}" ] && printf '%dx%d+%d+%d' "$WIDTH" "$HEIGHT" "$X" "$Y"
}

# Keys go to the window under the pointer, as the server has no window manager to give focus.
window_keys() {
  xdotool mousemove --window "$WINDOW_ID" 10 10
  xdotool key --delay 30 "$@"
}

# From the whole screen: import asks for a click when its window is gone, so never give it one.
window_picture() {
  local place
  [ -n "$WINDOW_ID" ] && place=$(window_geometry) || return 1
  import -window root -crop "$place" +repage "$1" 2>/dev/null
}

# The number of pixels in which the window differs from the picture.
window_difference() {
  local shot=$HARNESS_DIR/shot.png
  window_picture "$shot" || return 1
  compare -metric AE "$shot" "$1" null: 2>&1 >/dev/null
}

window_shows() {
  [ "$(window_difference "$1")" = 0 ]
}

window_wait_picture() {
  harness_wait_until "the window to show $1 (differs in $(window_difference "$2") pixels)" \
    window_shows "$2"
}

# Until the rectangle (WxH+X+Y) of the window shows what the same rectangle of the picture does:
# for pages that move elsewhere.
window_part_differs_in() {
  local shot=$HARNESS_DIR/shot.png
  window_picture "$shot" || return 1
  convert "$shot" -crop "$2" +repage "$HARNESS_DIR/shot-part.png"
  convert "$1" -crop "$2" +repage "$HARNESS_DIR/expected-part.png"
  compare -metric AE "$HARNESS_DIR/shot-part.png" "$HARNESS_DIR/expected-part.png" null: 2>&1 \
    >/dev/null
}
window_shows_part() {
  [ "$(window_part_differs_in "$1" "$2")" = 0 ]
}
window_wait_part() {
  harness_wait_until "the window to show $1 (differs in $(window_part_differs_in "$2" "$3") pixels)" \
    window_shows_part "$2" "$3"
}

# The colours within a rectangle of the window, as #RRGGBB words in order.
window_colours() {
  local shot=$HARNESS_DIR/colours.png
  window_picture "$shot" || return 1
  convert "$shot" -crop "$1" +repage -unique-colors -depth 8 txt:- |
    sed -n 's/.*\(#[0-9A-F]\{6\}\).*/\1/p' | sort | tr '\n' ' ' | sed 's/ $//'
}

window_resize() {
  xdotool windowsize "$WINDOW_ID" "$1" "$2"
}

window_exited() {
  ! kill -0 "$WINDOW_PROGRAM_PID" 2>/dev/null
}

# Waits for the program to end and keeps its exit status in WINDOW_STATUS (not to be called in
# a subshell, which could not wait for it).
window_wait_exit() {
  WINDOW_STATUS=
  harness_wait_until "the program to end" window_exited || return 1
  WINDOW_STATUS=0
  wait "$WINDOW_PROGRAM_PID" || WINDOW_STATUS=$?
  WINDOW_PROGRAM_PID=
}
