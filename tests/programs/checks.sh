# Named checks in a scratch folder, for the launcher's and the install's tests. Source it:
#
#   source tests/programs/checks.sh   # makes $work, removed when the test ends
#   check "what it shows" test -x "$file"
#   checks_finish                     # exit status: 0 when no check failed
# shellcheck shell=bash

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

check() {  # check <description> <command...>
  local what=$1
  shift
  if "$@"; then echo "ok   $what"; else echo "FAIL $what"; failures=$((failures + 1)); fi
}

checks_finish() {
  [ "$failures" -eq 0 ]
}
