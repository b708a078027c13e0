#!/usr/bin/env bash
# What `cmake --install` gives, into a scratch prefix: the programs and the launcher, the shipped
# data, compressed manual pages that man renders without a warning and that name every variable
# the programs read, a desktop entry whose command and icon are installed, software-centre
# metadata that appstreamcli validates (when it is installed) and that launches that entry, and
# the licence with the documentation.
#   install_test.sh <build folder> <source tree> <the build's shipped-file patterns>
#                   <the built page that TARNWICK_PAGE_DIR names, or "" for none>
set -euo pipefail
build=$1
source_tree=$2
shipped_patterns=$3
built_page=$4
source "$(dirname "$0")/checks.sh"

prefix="$work/prefix with blanks"
cmake --install "$build" --prefix "$prefix" >"$work/install.log"

for program in tarnwick tarn_ed tarnwick-play; do
  check "games/$program is installed" test -x "$prefix/games/$program"
done

# shellcheck disable=SC2086 # the patterns are globs, expanded in the folder
shipped() { (cd "$1" && ls -- $shipped_patterns); }
check "share/tarnwick holds the shipped data" \
  test "$(shipped "$source_tree/data")" = "$(ls "$prefix/share/tarnwick" | grep -vx page)"
while read -r name; do
  check "$name as shipped" cmp -s "$source_tree/data/$name" "$prefix/share/tarnwick/$name"
done < <(shipped "$source_tree/data")

# The browser's page, when the build names one, and the installed launcher's export of it.
if [ -n "$built_page" ]; then
  page_files="index.html tarnwick.data tarnwick.js tarnwick.svg tarnwick.wasm"
  check "share/tarnwick/page holds the built page" \
    test "$(ls "$prefix/share/tarnwick/page" | tr '\n' ' ')" = "boards $page_files "
  check "with the adventure's files beside it" \
    test "$(ls "$prefix/share/tarnwick/page/boards")" = "$(ls "$built_page/boards")"
  mkdir "$work/boards"
  cp "$source_tree/data/start.tbk" "$work/boards/"
  check "the installed launcher exports it" \
    "$prefix/games/tarnwick-play" --export-page "$work/boards" "$work/exported"
  for file in $page_files; do
    check "with the built $file" cmp -s "$built_page/$file" "$work/exported/$file"
  done
else
  check "without a built page, none is installed" test ! -e "$prefix/share/tarnwick/page"
fi

# man renders each page, by name from the installed tree and as a file; no warnings either way.
# gzip -n: no file name (flag bit 3) and no time (bytes 4 to 7) in the header.
gzip_without_header() {
  gzip -t "$1" && test "$(od -An -tx1 -j3 -N5 "$1" | tr -d ' ')" = 0000000000
}
renders_clean() {  # renders_clean <man arguments...>
  local page
  page=$(LC_ALL=C.UTF-8 MANWIDTH=80 MANPAGER=cat MANPATH="$prefix/share/man" \
    man --warnings -E UTF-8 "$@" 2>"$work/warnings") || return 1
  [ ! -s "$work/warnings" ] || { cat "$work/warnings"; return 1; }
  [[ "$page" == *NAME* ]]
}
man6=$prefix/share/man/man6
for page in tarnwick tarn_ed tarnwick-play; do
  check "$page.6.gz is compressed without a name or time" gzip_without_header "$man6/$page.6.gz"
  check "man 6 $page renders without warnings" renders_clean 6 "$page"
done
for page in tarnwick tarn_ed; do
  check "man -l $page.6.gz renders without warnings" renders_clean -l "$man6/$page.6.gz"
  check "groff -ww finds nothing in $page.6" \
    test -z "$(zcat "$man6/$page.6.gz" | groff -ww -man -Tutf8 -z 2>&1)"
done

# The variables the programs and the launcher read.
variables=$(cd "$source_tree" &&
  grep -rhoE 'getenv\("TARNWICK_[A-Z_]+"\)' --include='*.cpp' world screen game scripts shell editor programs |
  sed 's/getenv("\(.*\)")/\1/' | sort -u)
environment=$(LC_ALL=C.UTF-8 MANWIDTH=200 MANPAGER=cat man -l "$man6/tarnwick.6.gz" 2>/dev/null |
  sed -n '/^ENVIRONMENT/,/^EXIT STATUS/p')
for variable in $variables; do
  check "tarnwick(6) explains $variable" grep -q "^ *$variable\b" <<<"$environment"
done

desktop=$prefix/share/applications/tarnwick.desktop
check "the desktop entry is valid" desktop-file-validate "$desktop"
entry() { sed -n "s/^$1=//p" "$desktop"; }
check "the desktop entry starts the installed launcher" \
  test -x "$prefix/games/$(entry Exec | cut -d' ' -f1)"
check "with --window" test "$(entry Exec | cut -d' ' -f2-)" = "--window"
check "its icon is installed" test -s "$prefix/share/icons/hicolor/scalable/apps/$(entry Icon).svg"

metainfo=$(ls "$prefix"/share/metainfo/*.metainfo.xml)
if command -v appstreamcli >/dev/null; then
  # --no-net: the screenshot and the homepage are on the project's web page, not fetched here.
  check "appstreamcli validates the metainfo" appstreamcli validate --no-net --pedantic "$metainfo"
else
  echo "skipped: appstreamcli is not installed (./test installs appstream)"
fi
check "the metainfo launches the installed desktop entry" \
  grep -q "<launchable type=\"desktop-id\">$(basename "$desktop")</launchable>" "$metainfo"
check "the metainfo states the MIT licence" grep -q "<project_license>MIT</project_license>" "$metainfo"

doc=$prefix/share/doc/tarnwick
check "the licence is installed with the documentation" cmp -s "$source_tree/LICENSE" "$doc/LICENSE"
check "so is the copyright file" test -s "$doc/copyright"
check "and the compressed changelog" gzip_without_header "$doc/changelog.gz"

checks_finish
