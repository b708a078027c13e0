#!/usr/bin/env bash
# tarn_ed --check FOLDER, as a designer runs it before sharing an adventure: the shipped one has
# no problems; a board whose object sends the player to a board that is not there fails, naming
# the board and the missing name; what is no folder is refused.
#   check_command_test.sh <tarn_ed> <data folder>
set -u
source "$(dirname "$0")/../support/checks.sh"
tarn_ed=$1
data=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

output=$("$tarn_ed" --check "$data")
checks_expect_equal "status for the shipped adventure" 0 "$?"
checks_expect_equal "what it says of the shipped adventure" \
  "8 boards checked, no problems; the adventure ends on home.tbk" "$output"

mkdir "$scratch/broken"
sed 's/^#board hollow\r$/#board nowhere\r/' "$data/start.tbk" >"$scratch/broken/start.tbk"
grep -aq '^#board nowhere' "$scratch/broken/start.tbk" || checks_fail "the fixture has no #board nowhere"
output=$("$tarn_ed" --check "$scratch/broken")
checks_expect_equal "status for a link to nowhere" 1 "$?"
problem=$(printf '%s\n' "$output" | grep -a '^start\.tbk: .*nowhere')
check "the problem names start.tbk and nowhere" test -n "$problem"
checks_expect_equal "one line per problem, then the count" "1 board checked, 1 problem" \
  "$(printf '%s\n' "$output" | tail -n 1)"

"$tarn_ed" --check "$scratch/no-such-folder" 2>"$scratch/stderr"
checks_expect_equal "status for what is no folder" 2 "$?"
check "it says why" grep -q "is not a folder" "$scratch/stderr"

checks_finish
