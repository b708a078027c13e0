#!/usr/bin/env bash
# A page of the designer's own: the built page (PAGE) in OUT, with FOLDER's boards in OUT/boards
# and their list in OUT/boards/index.txt ("start START", then a name a line), which the page
# reads in place of the adventure's boards. A static host serves OUT as it is.
#   export_page.sh PAGE FOLDER OUT START
set -euo pipefail
page=$1 from=$2 to=$3 start=$4
# The names the page takes: plain board names.
board_name='^[A-Za-z0-9_][A-Za-z0-9_. -]{0,63}\.[Tt][A-Za-z0-9]?[Kk]$'
[ -d "$from" ] || { echo "web: $from is not a folder" >&2; exit 1; }
[[ $start =~ $board_name ]] || { echo "web: --start names a board of the folder: $start" >&2; exit 1; }
[ -f "$from/$start" ] || { echo "web: $from has no board $start" >&2; exit 1; }
mkdir -p "$to/boards"
cp "$page"/index.html "$page"/tarnwick.* "$to"/
printf 'start %s\n' "$start" >"$to/boards/index.txt"
for file in "$from"/*; do
  name=${file##*/}
  [[ -f $file && $name =~ $board_name ]] || continue
  cp "$file" "$to/boards/$name"
  printf '%s\n' "$name" >>"$to/boards/index.txt"
done
echo "The page is in $to: put what is in it on any static web host."
