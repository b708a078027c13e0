# The shell tests' checks: a failure is counted and said, the test goes on, and checks_finish
# gives the verdict. Source it:
#
#   check "what it shows" test -x "$file"          # says "ok   ..." or "FAIL ..."
#   checks_expect_equal "what" "$expected" "$actual"   # says nothing while they are equal
#   checks_fail "what went wrong"                  # a failure found some other way
#   checks_finish                                  # ends the test: 0 when nothing failed
#
# CHECKS_CONTEXT may name a command whose output helps to read a failure (the tmux harness's
# screen); it is shown after each one.
# shellcheck shell=bash

CHECKS_FAILURES=0
CHECKS_CONTEXT=${CHECKS_CONTEXT:-}

checks_fail() {
  CHECKS_FAILURES=$((CHECKS_FAILURES + 1))
  {
    echo "FAIL: $*"
    [ -z "$CHECKS_CONTEXT" ] || "$CHECKS_CONTEXT"
  } >&2
  return 1
}

checks_expect_equal() {
  local what=$1 expected=$2 actual=$3
  [ "$expected" = "$actual" ] || checks_fail "$what: expected [$expected], got [$actual]"
}

# A named check says how it went and never fails itself, so that a test under set -e goes on.
check() {  # check <description> <command...>
  local what=$1
  shift
  if "$@"; then
    echo "ok   $what"
  else
    echo "FAIL $what"
    CHECKS_FAILURES=$((CHECKS_FAILURES + 1))
  fi
}

checks_finish() {
  if [ "$CHECKS_FAILURES" -gt 0 ]; then
    echo "$CHECKS_FAILURES check(s) failed" >&2
    exit 1
  fi
  echo "passed"
  exit 0
}
