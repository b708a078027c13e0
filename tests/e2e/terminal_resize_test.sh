#!/usr/bin/env bash
# A terminal too small for what is drawn (80 columns, and the rows down to the last one drawn, 23
# at least) shows a notice and the program waits; large enough again, the screen comes back
# whole. The probe draws on rows 24 (its glyphs) and 25 (the keys it has read).
set -u
source "$(dirname "$0")/tmux_harness.sh"
probe=$(printf '%q' "$1")


expect_frame() {
  harness_expect_row 1 "┌$(line ─ 78)┐"
  harness_expect_row 15 "├$(line ─ 68)┬$(line ─ 9)┤"
  harness_expect_row 23 "└$(line ─ 78)┘"
  harness_expect_row 24 "Glyphs: ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼⌂   Blink"
}

harness_start "$probe"
harness_wait_for "Glyphs:"

harness_resize 60 20
harness_wait_for "(this one is 60 x 20)"
harness_expect_row 10 "$(line ' ' 13)Tarnwick needs an 80 x 24 terminal"
# Keys pressed at the notice act on nothing.
harness_keys x

harness_resize 80 25
harness_wait_for "Glyphs:"
expect_frame
harness_keys a
harness_wait_for "Key 1: 97"

# Larger is fine: the screen stays at the top left.
harness_resize 100 30
harness_keys b
harness_wait_for "Burst 2000"
if harness_shows "(this one is"; then harness_fail "a notice on a large terminal"; fi
expect_frame

# Small in one direction only.
harness_resize 120 24
harness_wait_for "(this one is 120 x 24)"
harness_resize 80 25
harness_wait_for "Glyphs:"
expect_frame

harness_keys q
harness_expect_equal "exit status" 0 "$(harness_wait_exit)"
harness_expect_terminal_restored

# 80 x 24: the probe's rows fit until it writes on row 25; then the notice asks for that row
# instead of losing it.
HARNESS_ROWS=24 harness_start "$probe"
harness_wait_for "Glyphs:"
harness_expect_row 1 "┌$(line ─ 78)┐"
harness_keys a
harness_wait_for "(this one is 80 x 24)"
harness_expect_row 12 "$(line ' ' 23)Tarnwick needs an 80 x 25 terminal"
harness_resize 80 25
harness_wait_for "Key 1: 97"
expect_frame
harness_keys q
harness_expect_equal "exit status at 80 x 24" 0 "$(harness_wait_exit)"
harness_expect_terminal_restored

# A much larger terminal whose own background is not black has the picture in its middle: at
# 120 x 40, 20 columns and 7 rows in. Made small and large again, it is centred again.
HARNESS_COLUMNS=120 HARNESS_ROWS=40 HARNESS_BACKGROUND=colour231 harness_start "$probe"
harness_wait_for "Glyphs:"
centred_frame() {
  harness_expect_row 8 "$(line ' ' 20)┌$(line ─ 78)┐"
  harness_expect_row 30 "$(line ' ' 20)└$(line ─ 78)┘"
  harness_expect_row 31 "$(line ' ' 20)Glyphs: ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼⌂   Blink"
}
centred_frame
harness_expect_row 1 ""
harness_resize 80 25
expect_frame
harness_resize 60 20
harness_wait_for "(this one is 60 x 20)"
harness_resize 120 40
harness_wait_for "Glyphs:"
centred_frame
harness_keys q
harness_expect_equal "exit status when centred" 0 "$(harness_wait_exit)"
harness_expect_terminal_restored

# Started too small: the notice first, the screen once there is room; a termination signal at
# the notice still ends the program cleanly.
HARNESS_COLUMNS=70 HARNESS_ROWS=25 harness_start "$probe"
harness_wait_for "(this one is 70 x 25)"
harness_resize 80 25
harness_wait_for "Glyphs:"
expect_frame
harness_resize 60 20
harness_wait_for "(this one is 60 x 20)"
kill -s TERM "$(harness_pid)"
harness_expect_equal "status after SIGTERM at the notice" 143 "$(harness_wait_exit)"
harness_expect_terminal_restored

harness_finish
