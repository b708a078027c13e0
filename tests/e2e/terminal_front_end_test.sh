#!/usr/bin/env bash
# Choosing the front end: TARNWICK_SCREEN, and what happens without a terminal.
set -u
source "$(dirname "$0")/../support/checks.sh"
probe=$1
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT

show_errors() {
  echo "stderr was: $(cat -v "$errors")"
}
CHECKS_CONTEXT=show_errors

# Runs the probe with the given environment, standard input and output not a terminal.
run_probe() {
  env "$@" "$probe" </dev/null >/dev/null 2>"$errors"
}

run_probe TARNWICK_SCREEN=teletype && checks_fail "an unknown front end started"
grep -q 'TARNWICK_SCREEN="teletype"' "$errors" || checks_fail "no word about the unknown front end"

# The variable's value is shown, but its control bytes are not sent to the terminal.
run_probe TARNWICK_SCREEN=$'\e]2;x\a' && checks_fail "a hostile front-end name started"
LC_ALL=C grep -q $'[\x01-\x1f]' "$errors" && checks_fail "control bytes from the variable on stderr"

for choice in terminal ""; do
  run_probe TARNWICK_SCREEN="$choice" && checks_fail "the terminal front end started without a terminal"
  grep -q "runs in a terminal" "$errors" || checks_fail "no word about the missing terminal ($choice)"
done

checks_finish
