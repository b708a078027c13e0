#!/usr/bin/env bash
# The Debian package as a player gets it: the package that ./test made (cpack) from this build,
# unpacked with dpkg-deb into a scratch folder; its launcher, started from the unpacked tree,
# makes a fresh game folder from the package's data; the game opens First Steps from it, hands
# over to the editor and back, and ends through F2 X.
#   package_test.sh <build folder>/tarnwick <the folder cpack made the package in>
set -u
source "$(dirname "$0")/tmux_harness.sh"
source "$(dirname "$0")/game_harness.sh"
source "$(dirname "$0")/../programs/package_file.sh"
deb=$(package_file "$1" "$2") || { harness_fail "$deb"; harness_finish; }

field() { dpkg-deb -f "$deb" "$1"; }
harness_expect_equal "package name" tarnwick "$(field Package)"
harness_expect_equal "section" games "$(field Section)"
[ -n "$(field Version)" ] || harness_fail "no version"
[[ "$(field Maintainer)" == *"Tarnwick"*"<"*"@"*">" ]] || harness_fail "maintainer: $(field Maintainer)"
for library in libncursesw6 libsdl2-2.0-0; do
  [[ ", $(field Depends)" == *", $library"[\ ,]* || ", $(field Depends)" == *", $library" ]] ||
    harness_fail "Depends lacks $library: $(field Depends)"
done

# Unpacked, not installed: the launcher finds the programs and the data from where it lies.
root="$HARNESS_DIR/unpacked tree"
dpkg-deb -x "$deb" "$root"
for file in usr/games/tarnwick usr/games/tarn_ed usr/games/tarnwick-play; do
  [ -x "$root/$file" ] || harness_fail "the package lacks $file"
done
data=$root/usr/share/tarnwick

home=$HARNESS_DIR/home
harness_start "env TARNWICK_HOME=$(printf '%q' "$home") TARNWICK_SOUND=off $(printf '%q' "$root/usr/games/tarnwick-play")"
harness_wait_for "F2) Menu"
harness_expect_row 1 "┌$(line ─ 78)┐"
harness_wait_for "<<< First Steps >>>"
shipped=0
for file in "$data"/*; do
  # The browser's page (page/, when it was built) is for --export-page, not the game folder.
  [ -f "$file" ] || continue
  shipped=$((shipped + 1))
  cmp -s "$file" "$home/$(basename "$file")" ||
    harness_fail "the game folder lacks the package's $(basename "$file")"
done
[ "$shipped" -ge 5 ] || harness_fail "the package ships $shipped data files"
[ -s "$home/.shipped" ] || harness_fail "no .shipped in the game folder"

# F2 E: the package's editor starts in the game folder; quitting it brings the game back.
game_menu
harness_keys e
harness_wait_for "Enter Name for room: "
harness_keys Enter
harness_wait_for "<<< Untitled >>>"
harness_keys Escape
harness_wait_for "<<< First Steps >>>"
game_menu
harness_keys x
harness_expect_equal "status after F2 X" 0 "$(harness_wait_exit)"

harness_finish
