#!/usr/bin/env bash
# The sanitizer build and the fuzz harnesses (README: "Fuzz harnesses"). It builds the asan preset
# (clang, AddressSanitizer, UBSan and libFuzzer) in build-asan/ (TARNWICK_BUILD to change it), then:
#
#   tools/fuzz.sh check [seconds]            the CI pass: the unit tests, every corpus replay and
#                                            each harness fuzzed for that long (20 s), all of them
#                                            side by side (ctest -L 'unit|fuzz')
#   tools/fuzz.sh run <harness> [seconds] [jobs]
#                                            one harness for longer (600 s), in that many
#                                            processes (1)
#
# New inputs the fuzzer keeps go to build-asan/fuzz-corpus/<harness>/, and an input that failed
# to build-asan/fuzz-findings/<harness>-crash-... (or -timeout-, -oom-, -leak-); fuzz/run_fuzzer.sh
# runs a harness.
set -euo pipefail
export TARNWICK_BUILD=${TARNWICK_BUILD:-$(cd "$(dirname "$0")/.." && pwd)/build-asan}
TARNWICK_PRESET=asan
source "$(dirname "$0")/common.sh"

fuzz_build() {
  tarnwick_ensure_packages "${TARNWICK_BUILD_PACKAGES[@]}" "${TARNWICK_TEST_PACKAGES[@]}" \
    "${TARNWICK_SANITIZER_PACKAGES[@]}"
  TARNWICK_QUIET=1 tarnwick_build tests
}

fuzz_check() {
  fuzz_build
  cd "$TARNWICK_BUILD"
  TARNWICK_FUZZ_SECONDS=$1 ctest --output-on-failure -j "$(nproc)" -L 'unit|fuzz'
}

case ${1:-check} in
  check) fuzz_check "${2:-20}" ;;
  run)
    [ -n "${2:-}" ] || { echo "usage: tools/fuzz.sh run <harness> [seconds] [jobs]" >&2; exit 2; }
    fuzz_build
    TARNWICK_FUZZ_SECONDS=${3:-600} TARNWICK_FUZZ_JOBS=${4:-1} \
      bash "$TARNWICK_ROOT/fuzz/run_fuzzer.sh" "$TARNWICK_BUILD/fuzz/fuzz_$2" "$2" \
      "$TARNWICK_ROOT/fuzz/corpus/$2" "$TARNWICK_BUILD"
    ;;
  *) echo "usage: tools/fuzz.sh check [seconds] | run <harness> [seconds] [jobs]" >&2; exit 2 ;;
esac
