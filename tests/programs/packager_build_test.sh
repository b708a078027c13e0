#!/usr/bin/env bash
# A packager's build, configured in a scratch folder and built dry (ninja -n): with the tests off
# it makes the programs and no test library, tool, benchmark or fuzz harness; the font folder
# the packager names is the programs' own; and a page in the folder beside it is not installed
# unless the packager names it. Skipped (77) without Ninja, whose dry run lists what a build makes.
#   packager_build_test.sh <source tree>
set -euo pipefail
source_tree=$1
source "$(dirname "$0")/checks.sh"
command -v ninja >/dev/null || { echo "ninja is not installed: skipped"; exit 77; }

build=$work/build
# A built page beside the build folder, where a web preset build of the same name would put it.
mkdir -p "$build-web/page"
touch "$build-web/page/index.html" "$build-web/page/tarnwick.js"
configure() {  # configure <cmake arguments...>
  cmake -S "$source_tree" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" \
    >"$work/configure.log" 2>&1 || { cat "$work/configure.log"; return 1; }
}
check "configures with the tests off and a font folder of its own" \
  configure -DTARNWICK_TESTS=OFF -DTARNWICK_FONT_DIR=/opt/fonts
ninja -C "$build" -n >"$work/dry-run.txt"

made=$(sed -n 's/^\[[0-9/]*\] Linking CXX \(static library\|executable\) //p' "$work/dry-run.txt")
for program in tarnwick tarn_ed tarnwick-play; do
  check "it makes $program" grep -qx "$program" <<<"$made"
done
check "it makes no test library, tool, benchmark or fuzz harness" \
  test -z "$(grep -E '^(tests|bench|fuzz|tools)/' <<<"$made" || true)"
check "it makes no library of tests/support" \
  test -z "$(grep -E 'screen_testing|heap_count|hostile_files|test_support|gzip_bytes|png_file' <<<"$made" || true)"

font_folder=$(grep -o 'TARNWICK_FONT_FOLDER=[^ ]*' "$build/compile_commands.json" | tr -d '\\"')
checks_expect_equal "the programs' font folder" "TARNWICK_FONT_FOLDER=/opt/fonts" "$font_folder"

installs_page() { grep -q 'share/tarnwick/page' "$build/programs/cmake_install.cmake"; }
check "the page beside the build folder is not installed" eval '! installs_page'
check "configures with a page folder named" configure -DTARNWICK_PAGE_DIR="$build-web/page"
check "the named page is installed" installs_page

checks_finish
