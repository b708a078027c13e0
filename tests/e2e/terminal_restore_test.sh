#!/usr/bin/env bash
# The terminal is the user's: every way out gives it back as it was (modes, cursor, screen).
set -u
source "$(dirname "$0")/tmux_harness.sh"
probe=$(printf '%q' "$1")

start_probe() {
  harness_start "$probe"
  harness_wait_for "Glyphs:"
}

# Quitting.
start_probe
harness_keys q
harness_expect_equal "status after q" 0 "$(harness_wait_exit)"
harness_expect_terminal_restored

# Leaving through std::exit, past the screen's owner.
start_probe
harness_keys x
harness_expect_equal "status after std::exit" 3 "$(harness_wait_exit)"
harness_expect_terminal_restored

# An exception that nobody catches ends the program through abort.
start_probe
harness_keys e
status=$(harness_wait_exit)
if [ "$status" = 0 ]; then harness_fail "an uncaught exception ended with status 0"; fi
harness_expect_terminal_restored
# Its report is not lost to the muted stderr.
harness_shows "not caught" || harness_fail "no report of the uncaught exception"

# Ctrl-C, a termination signal and a hang-up end the program cleanly.
start_probe
harness_keys C-c
harness_expect_equal "status after Ctrl-C" 130 "$(harness_wait_exit)"
harness_expect_terminal_restored

for signal in TERM HUP; do
  start_probe
  kill -s "$signal" "$(harness_pid)"
  harness_expect_equal "status after SIG$signal" "$((128 + $(kill -l "$signal")))" "$(harness_wait_exit)"
  harness_expect_terminal_restored
done

# A signal while the program is busy drawing is served as soon as it looks for keys again.
start_probe
harness_keys b
kill -s TERM "$(harness_pid)"
harness_expect_equal "status after SIGTERM in a burst" 143 "$(harness_wait_exit)"
harness_expect_terminal_restored

# A crash: the terminal is given back before the signal takes its course.
start_probe
kill -s SEGV "$(harness_pid)"
status=$(harness_wait_exit)
if [ "$status" = 0 ] || [ "$status" = 143 ]; then harness_fail "a crash ended with status $status"; fi
harness_expect_terminal_restored

# A TERM that cannot be used: the program says so, names a TERM to try (inside tmux, tmux's own),
# and leaves the terminal as it was.
said() { harness_tmux capture-pane -p -J -t e2e | grep -qF -- "$1"; }
for term in no-such-terminal dumb; do
  HARNESS_TERM=$term harness_start "$probe"
  harness_expect_equal "status with TERM=$term" 1 "$(harness_wait_exit)"
  harness_wait_until "a TERM to try" said "(TERM=$term); try TERM=tmux-256color"
  harness_expect_terminal_restored
done

# Terminals without an alternate screen (the Linux console, a VT100, GNU screen by default): the
# last picture is cleared on every way out, not left under the shell's prompt.
# Only what the shell said may be left (after a crash, "Segmentation fault").
picture_gone() { [ -z "$(harness_screen | grep -v '^Segmentation fault' | tr -d ' \n')" ]; }
for term in linux vt100; do
  for way in q C-c TERM SEGV; do
    HARNESS_TERM=$term start_probe
    case $way in
      q | C-c) harness_keys "$way" ;;
      *) kill -s "$way" "$(harness_pid)" ;;
    esac
    harness_wait_exit >/dev/null
    harness_expect_terminal_restored
    harness_wait_until "the picture cleared after $way with TERM=$term" picture_gone
    [ "$way" = SEGV ] || harness_expect_equal "the cursor at the top after $way with TERM=$term" \
      0 "$(harness_pane '#{cursor_y}')"
  done
done

harness_finish
