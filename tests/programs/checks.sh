# Named checks in a scratch folder, for the launcher's and the install's tests. Source it:
#
#   source tests/programs/checks.sh   # makes $work, removed when the test ends
#   check "what it shows" test -x "$file"
#   checks_finish                     # exit status: 0 when no check failed
# The checks are tests/support/checks.sh's.
# shellcheck shell=bash

source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
