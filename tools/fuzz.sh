#!/usr/bin/env bash
# The sanitizer build and the fuzz harnesses (README: "Fuzz harnesses"). It builds with clang,
# AddressSanitizer, UBSan and libFuzzer in build-asan/ (TARNWICK_BUILD to change it), then:
#
#   tools/fuzz.sh check [seconds]            the CI pass: the unit tests and every corpus replay,
#                                            then each harness fuzzed for that long (20 s), all
#                                            harnesses at once
#   tools/fuzz.sh run <harness> [seconds] [jobs]
#                                            one harness for longer (600 s), in that many
#                                            processes (1)
#
# New inputs the fuzzer keeps go to build-asan/fuzz-corpus/<harness>/, and an input that failed
# to build-asan/fuzz-findings/<harness>-crash-... (or -timeout-, -oom-, -leak-).
set -euo pipefail
export TARNWICK_BUILD=${TARNWICK_BUILD:-$(cd "$(dirname "$0")/.." && pwd)/build-asan}
source "$(dirname "$0")/common.sh"

TARNWICK_HARNESSES=(board_file config_file help_file tune object_scripts line_input text_values
  editor_keys saved_game)

fuzz_build() {
  tarnwick_ensure_packages "${TARNWICK_BUILD_PACKAGES[@]}" "${TARNWICK_TEST_PACKAGES[@]}" \
    "${TARNWICK_SANITIZER_PACKAGES[@]}"
  TARNWICK_CMAKE_ARGS=(-DCMAKE_CXX_COMPILER=clang++ -DTARNWICK_SANITIZE=ON -DTARNWICK_FUZZ=ON)
  TARNWICK_QUIET=1 tarnwick_build tests
}

# Runs a harness from its corpus until the time is up: libFuzzer's bounds are a second an input
# and 64 MB a single allocation (the harness itself bounds what one input holds in all).
fuzz_harness() {
  local harness=$1 seconds=$2 jobs=$3
  local corpus=$TARNWICK_BUILD/fuzz-corpus/$harness findings=$TARNWICK_BUILD/fuzz-findings
  mkdir -p "$corpus" "$findings"
  local parallel=()
  [ "$jobs" -gt 1 ] && parallel=(-fork="$jobs")
  (cd "$findings" && "$TARNWICK_BUILD/fuzz/fuzz_$harness" -max_total_time="$seconds" -timeout=1 \
    -rss_limit_mb=2048 -malloc_limit_mb=64 -print_final_stats=1 \
    -artifact_prefix="$findings/$harness-" "${parallel[@]}" \
    "$corpus" "$TARNWICK_ROOT/fuzz/corpus/$harness") >"$TARNWICK_BUILD/fuzz-$harness.log" 2>&1
}

fuzz_check() {
  local seconds=${1:-20} harness failed=0
  fuzz_build
  (cd "$TARNWICK_BUILD" && ctest --output-on-failure -j "$(nproc)" -L unit)
  declare -A pids
  for harness in "${TARNWICK_HARNESSES[@]}"; do
    fuzz_harness "$harness" "$seconds" 1 &
    pids[$harness]=$!
  done
  for harness in "${TARNWICK_HARNESSES[@]}"; do
    if wait "${pids[$harness]}"; then
      echo "fuzz_$harness: $(grep -E '^#[0-9]+[[:space:]]+DONE' "$TARNWICK_BUILD/fuzz-$harness.log" | tail -1)"
    else
      echo "fuzz_$harness FAILED:" >&2
      tail -40 "$TARNWICK_BUILD/fuzz-$harness.log" >&2
      failed=1
    fi
  done
  return "$failed"
}

case ${1:-check} in
  check) fuzz_check "${2:-20}" ;;
  run)
    [ -n "${2:-}" ] || { echo "usage: tools/fuzz.sh run <harness> [seconds] [jobs]" >&2; exit 2; }
    fuzz_build
    fuzz_harness "$2" "${3:-600}" "${4:-1}" || { tail -40 "$TARNWICK_BUILD/fuzz-$2.log" >&2; exit 1; }
    tail -3 "$TARNWICK_BUILD/fuzz-$2.log"
    ;;
  *) echo "usage: tools/fuzz.sh check [seconds] | run <harness> [seconds] [jobs]" >&2; exit 2 ;;
esac
