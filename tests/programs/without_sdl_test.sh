#!/usr/bin/env bash
# The build without SDL (-DTARNWICK_SDL=OFF), a flavour of its own: the programs build in a
# folder of their own, link no SDL and have no module, play the walkthrough to its end, and say
# that there is no window where one is asked for.
#   without_sdl_test.sh <source folder> <build folder>
set -u
source "$(dirname "$0")/checks.sh"
source_dir=$1
build=$2
log=$build.log
mkdir -p "$build"
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
if ! cmake -S "$source_dir" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTARNWICK_SDL=OFF -DTARNWICK_TESTS=OFF -DTARNWICK_WERROR=ON >"$log" 2>&1 ||
  ! cmake --build "$build" --parallel 4 --target tarnwick tarn_ed tarnwick-play >>"$log" 2>&1; then
  cat "$log" >&2
  checks_fail "the build without SDL"
  checks_finish
fi

check "no module beside the programs" test ! -e "$build/tarnwick-sdl.so"
checks_expect_equal "SDL among the game's libraries" "" "$(ldd "$build/tarnwick" | grep -i sdl)"
checks_expect_equal "SDL among the editor's libraries" "" "$(ldd "$build/tarn_ed" | grep -i sdl)"

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp "$source_dir"/data/*.tbk "$source_dir"/data/*.tmk "$source_dir"/data/*.dat "$folder/"
status=0
result=$(cd "$folder" && "$build/tarnwick" --replay "$source_dir/tests/shell/walkthrough.rec" --check) ||
  status=$?
checks_expect_equal "the walkthrough's check" "0 Home to Tarnwick" "$status ${result:1:16}"

status=0
(cd "$folder" && TARNWICK_SCREEN=window "$build/tarnwick" </dev/null >/dev/null 2>"$folder/err") ||
  status=$?
checks_expect_equal "the game asked for a window" \
  "1 Tarnwick: cannot open a window: this build has neither a window nor sound (it was built without SDL)" \
  "$status $(cat "$folder/err")"
status=0
"$build/tarnwick-play" --window </dev/null >/dev/null 2>"$folder/err" || status=$?
checks_expect_equal "the launcher asked for a window" \
  "2 tarnwick-play: this build has no window; start it without --window" "$status $(cat "$folder/err")"
checks_finish
