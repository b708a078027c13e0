#!/usr/bin/env bash
# The adventure's walkthrough, kept with the tests as a recording, replays in step from First
# Steps to the closing window: walkthrough_check.sh <tarnwick> <recording> <data folder>
set -u
tarnwick=$1 recording=$2 data=$3
expected='"Home to Tarnwick" at 38, 5: health 20, ammo 17, score 2950, gems 5, torches 9'
line=$(cd "$data" && "$tarnwick" --replay "$recording" --check 2>&1)
status=$?
if [ "$status" -ne 0 ] || [ "$line" != "$expected" ]; then
  echo "the walkthrough replayed with status $status to: $line" >&2
  echo "expected: $expected" >&2
  echo "(when the boards changed on purpose, ninja walkthrough_in_tests records it again)" >&2
  exit 1
fi
