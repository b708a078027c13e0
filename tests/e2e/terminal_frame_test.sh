#!/usr/bin/env bash
# The game's frame on a real terminal: its rows exactly, its colours, and a board title full of
# control bytes shown as glyphs without reaching the terminal.
set -u
source "$(dirname "$0")/tmux_harness.sh"
probe=$(printf '%q' "$1")

title='←]2;PWNED•Esc←[2JBel•←[?1049l☺☻⌂¢End'

expect_frame_rows() {
  harness_expect_row 1 "┌$(line ─ 78)┐"
  harness_expect_row 2 "│☻$(line ' ' 77)│"
  harness_expect_row 15 "├$(line ─ 68)┬$(line ─ 9)┤"
  harness_expect_row 16 "│█Health:   100/  100    Ammo:     0    Player (x, y):  1 /  1$(line █ 7)│ KEYS:$(line █ 3)│"
  harness_expect_row 17 "│█Score:     0    Torches:     0    Gems:     0$(line █ 22)│ $(line █ 8)│"
  harness_expect_row 18 "├─<<< $title >>>$(line ─ 23)┴$(line ─ 9)┤"
  harness_expect_row 19 "│█F1) Help or ?$(line █ 64)│"
  harness_expect_row 20 "│█F2) Menu$(line █ 69)│"
  harness_expect_row 22 "│$(line █ 78)│"
  harness_expect_row 23 "└$(line ─ 78)┘"
  harness_expect_row 24 "Glyphs: ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼⌂   Blink"
}

# The bytes of the title did nothing: no title set, no bell, still on the program's screen.
expect_title_harmless() {
  harness_expect_equal "pane title" "$initial_title" "$(harness_pane '#{pane_title}')"
  harness_expect_equal "bell" 0 "$(harness_pane '#{window_bell_flag}')"
  harness_expect_equal "alternate screen" 1 "$(harness_pane '#{alternate_on}')"
}

expect_styled() {
  local what=$1 row=$2 sequence=$3
  if ! harness_row_styled "$row" | grep -qF -- "$sequence"; then
    harness_fail "$what: row $row lacks $(printf '%q' "$sequence"): $(harness_row_styled "$row" | cat -v | head -c 200)"
  fi
}

esc=$'\e'

# 256 colours: the text-mode palette through the standard table, white (231) on blue (19).
HARNESS_TERM=tmux-256color harness_start "$probe"
harness_wait_for "Glyphs:"
initial_title=$(harness_pane '#{pane_title}')
expect_frame_rows
expect_title_harmless
expect_styled "white on blue frame" 1 "${esc}[38;5;231m${esc}[48;5;19m┌"
expect_styled "yellow F1 on blue" 19 "${esc}[38;5;227m${esc}[48;5;19mF1"
# Full blocks go as blanks in reverse video, Unicode or not: many fonts draw U+2588 short of the
# line's height, which stripes the panels.
expect_styled "blue panel" 22 "${esc}[7m${esc}[38;5;19m${esc}[48;5;16m "
if harness_tmux capture-pane -p -t e2e | grep -qF "█"; then harness_fail "U+2588 sent"; fi
expect_styled "blinking light red on blue" 24 "${esc}[5m${esc}[38;5;203m${esc}[48;5;19mBlink"
if harness_row_styled 1 | grep -qF "${esc}[48;5;124m"; then harness_fail "frame on red"; fi

# Eight colours: ANSI numbers (blue is 4), bright foregrounds in bold.
HARNESS_TERM=screen harness_start "$probe"
harness_wait_for "Glyphs:"
initial_title=$(harness_pane '#{pane_title}')
expect_frame_rows
expect_title_harmless
expect_styled "white on blue frame" 1 "${esc}[1m${esc}[37m${esc}[44m┌"
expect_styled "yellow F1 on blue" 19 "${esc}[33m${esc}[44mF1"
expect_styled "blinking light red on blue" 24 "${esc}[1;5m${esc}[31m${esc}[44mBlink"
if harness_row_styled 1 | grep -qF "${esc}[41m"; then harness_fail "frame on red"; fi

# A locale without UTF-8: a plain ASCII stand-in, never stray bytes.
HARNESS_LANG=C harness_start "$probe"
harness_wait_for "Glyphs:"
harness_expect_row 1 "+$(line - 78)+"
harness_expect_row 18 "+-<<< <]2;PWNED.Esc<[2JBel.<[?1049l@@^cEnd >>>$(line - 23)+$(line - 9)+"
harness_expect_row 24 "Glyphs: @@****.ooomfdd*><|!PS_|^v><L-^v^   Blink"
if harness_tmux capture-pane -p -t e2e | LC_ALL=C grep -q '[^ -~]'; then
  harness_fail "characters outside ASCII on the screen"
fi
# Full blocks become blanks in reverse video, so the panels stay solid.
expect_styled "solid panel" 22 "${esc}[7m"

harness_finish
