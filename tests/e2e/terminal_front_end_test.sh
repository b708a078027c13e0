#!/usr/bin/env bash
# Choosing the front end: TARNWICK_SCREEN, and what happens without a terminal.
set -u
probe=$1
failures=0
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT

fail() {
  echo "FAIL: $*" >&2
  echo "stderr was: $(cat -v "$errors")" >&2
  failures=$((failures + 1))
}

# Runs the probe with the given environment, standard input and output not a terminal.
run_probe() {
  env "$@" "$probe" </dev/null >/dev/null 2>"$errors"
}

run_probe TARNWICK_SCREEN=teletype && fail "an unknown front end started"
grep -q 'TARNWICK_SCREEN="teletype"' "$errors" || fail "no word about the unknown front end"

# The variable's value is shown, but its control bytes are not sent to the terminal.
run_probe TARNWICK_SCREEN=$'\e]2;x\a' && fail "a hostile front-end name started"
LC_ALL=C grep -q $'[\x01-\x1f]' "$errors" && fail "control bytes from the variable on stderr"

for choice in terminal ""; do
  run_probe TARNWICK_SCREEN="$choice" && fail "the terminal front end started without a terminal"
  grep -q "runs in a terminal" "$errors" || fail "no word about the missing terminal ($choice)"
done

[ "$failures" -eq 0 ] && echo passed
exit $((failures > 0))
