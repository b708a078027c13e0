#!/usr/bin/env bash
# Keys on a real terminal reach the program in the forms it expects; trapped F1 runs its handler;
# a burst of frames ends on its last one; line input shows the cursor.
set -u
source "$(dirname "$0")/tmux_harness.sh"
probe=$(printf '%q' "$1")

count=0
# Presses a tmux key (or types text with -l) and waits for the probe to echo its codes.
expect_key() {
  local codes=$1
  shift
  count=$((count + 1))
  harness_keys "$@"
  harness_wait_for "Key $count: $codes"
}

harness_start "$probe"
harness_wait_for "Glyphs:"

expect_key "0 72" Up
expect_key "0 80" Down
expect_key "0 75" Left
expect_key "0 77" Right
expect_key "0 60" F2
expect_key "0 61" F3
expect_key "0 62" F4
expect_key "0 71" Home
expect_key "0 79" End
expect_key "0 73" PPage
expect_key "0 81" NPage
expect_key "0 82" IC
expect_key "0 83" DC
expect_key "0 104" M-F1
expect_key "13" Enter
expect_key "13" C-j
expect_key "8" BSpace
expect_key "8" C-h
expect_key "9" Tab
expect_key "27" Escape
expect_key "1" C-a
expect_key "97" a
expect_key "72" H
expect_key "130" -l é

# Sequences no table knows are dropped whole, and so is a pointer report nobody asked for, even
# split in transit: the next key is the next one echoed.
harness_tmux send-keys -t e2e -l -- $'\e[99~'
expect_key "97" a
harness_tmux send-keys -t e2e -l -- $'\e[<0;1'
sleep 0.1  # longer than Esc's own wait
harness_tmux send-keys -t e2e -l -- $'0;5M\e[M *'
sleep 0.1
harness_tmux send-keys -t e2e -l -- '%'
expect_key "98" -l b

# F1 is trapped: its handler runs and the key is not seen; untrapped it arrives as 0 59.
harness_keys F1
harness_wait_for "F1 handler 1"
expect_key "116" t
expect_key "0 59" F1
expect_key "116" t
harness_keys F1
harness_wait_for "F1 handler 2"

# Two thousand frames drawn as fast as possible: the screen ends on the last one.
expect_key "98" b
harness_wait_for "Burst 2000"

# Line input shows the cursor after the prompt, and hides it again afterwards.
expect_key "114" r
harness_wait_for "Name?"
harness_expect_equal "cursor during input" 1 "$(harness_pane '#{cursor_flag}')"
harness_expect_equal "cursor place" "55,23" "$(harness_pane '#{cursor_x},#{cursor_y}')"
harness_type "Tarn"
harness_keys Enter
harness_wait_for "Read: [Tarn]"
harness_expect_equal "cursor after input" 0 "$(harness_pane '#{cursor_flag}')"

harness_keys q
harness_expect_equal "exit status" 0 "$(harness_wait_exit)"
harness_expect_terminal_restored

# TERM=linux and ansi inside a multiplexer: tmux sends its own sequences (F1 as Esc O P), which
# these entries do not name; they are keys all the same.
for term in linux ansi; do
  HARNESS_TERM=$term harness_start "$probe"
  harness_wait_for "Glyphs:"
  count=0
  expect_key "116" t
  expect_key "0 59" F1
  expect_key "0 60" F2
  expect_key "0 61" F3
  expect_key "0 62" F4
  expect_key "0 72" Up
  expect_key "0 71" Home
  expect_key "0 79" End
  expect_key "0 83" DC
  expect_key "27" Escape
  harness_keys q
  harness_expect_equal "exit status with TERM=$term" 0 "$(harness_wait_exit)"
  harness_expect_terminal_restored
done
harness_finish
