#!/usr/bin/env bash
# Fuzzes one harness from its corpus until the time is up (the fuzz tests, label fuzz, and
# tools/fuzz.sh run):
#   run_fuzzer.sh <harness program> <name> <shipped corpus folder> <build folder>
# TARNWICK_FUZZ_SECONDS (20 by default) is how long, TARNWICK_FUZZ_JOBS (1) in how many processes.
# libFuzzer's bounds are a second an input and 64 MB a single allocation (the harness itself bounds
# what one input holds in all). New inputs it keeps go to <build>/fuzz-corpus/<name>/, a failing
# input to <build>/fuzz-findings/<name>-crash-... (or -timeout-, -oom-, -leak-), and its log to
# <build>/fuzz-<name>.log.
set -euo pipefail
program=$1 name=$2 shipped=$3 build=$4
seconds=${TARNWICK_FUZZ_SECONDS:-20}
jobs=${TARNWICK_FUZZ_JOBS:-1}
[ -x "$program" ] || { echo "no fuzz harness $name ($program)" >&2; exit 2; }
corpus=$build/fuzz-corpus/$name findings=$build/fuzz-findings log=$build/fuzz-$name.log
mkdir -p "$corpus" "$findings"
parallel=()
[ "$jobs" -gt 1 ] && parallel=(-fork="$jobs")
if ! (cd "$findings" && "$program" -max_total_time="$seconds" -timeout=1 -rss_limit_mb=2048 \
  -malloc_limit_mb=64 -print_final_stats=1 -artifact_prefix="$findings/$name-" "${parallel[@]}" \
  "$corpus" "$shipped") >"$log" 2>&1; then
  echo "fuzz_$name FAILED:" >&2
  tail -40 "$log" >&2
  exit 1
fi
# The last lines are libFuzzer's final count and statistics.
summary=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -1 || true)
[ -z "$summary" ] || echo "fuzz_$name: $summary"
tail -3 "$log"
