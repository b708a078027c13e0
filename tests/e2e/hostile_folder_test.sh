#!/usr/bin/env bash
# A game folder full of things that are not files: Config.dat, help.dat and temp.dat each a
# FIFO, a link to /dev/zero, a link to a folder, a device, a sparse 8 GB file or a link loop. The
# game starts, says why it did not read Config.dat, shows why there is no help, and ends with
# F2 X, writing a regular Config.dat, or with SIGTERM. Then a board sends the player to passwd.tbk, a link to
# /etc/passwd: "Board not found: passwd", and the board keeps its title; a link to a sibling
# board in the folder still opens it.
#   hostile_folder_test.sh <build folder>/tarnwick
set -u
source "$(dirname "$0")/tmux_harness.sh"
source "$(dirname "$0")/game_harness.sh"
game=$(game_absolute "$1")

plant() {
  local kind=$1 path=$2
  case $kind in
    fifo) mkfifo "$path" ;;
    link_to_zero) ln -s /dev/zero "$path" ;;
    link_to_folder) ln -s "$HARNESS_DIR" "$path" ;;
    device) ln -s /dev/null "$path" ;;
    sparse_8GB) truncate -s 8G "$path" ;;
    link_loop) ln -s "$(basename "$path")" "$path" ;;
  esac
}

declare -A why=(
  [fifo]="is a pipe, not a file" [link_to_zero]="is a device, not a file"
  [link_to_folder]="is a folder, not a file" [device]="is a device, not a file"
  [sparse_8GB]="is too large" [link_loop]="is a loop of links")

for kind in fifo link_to_zero link_to_folder device sparse_8GB link_loop; do
  folder=$(game_folder "$kind")
  for name in Config.dat help.dat temp.dat; do plant "$kind" "$folder/$name"; done
  game_start "$folder" TARNWICK_SOUND=off "$game"
  harness_wait_for "F2) Menu" || continue
  harness_wait_for "Config.dat ${why[$kind]}"
  harness_keys F1
  harness_wait_for "help.dat ${why[$kind]}"
  harness_keys Escape
  harness_wait_gone "help.dat ${why[$kind]}"
  game_menu
  harness_keys x
  harness_expect_equal "exit status with $kind files" 0 "$(harness_wait_exit)"
  harness_expect_terminal_restored
  [ -L "$folder/Config.dat" ] && harness_fail "Config.dat is still a link ($kind)"
  game_expect_file "$folder/Config.dat" ' 0  0  0 \r\n'
done

# A closing signal ends the game among such files as anywhere else, the terminal given back.
for kind in fifo link_to_zero sparse_8GB; do
  folder=$HARNESS_DIR/$kind
  rm -f "$folder/Config.dat"
  plant "$kind" "$folder/Config.dat"
  game_start "$folder" TARNWICK_SOUND=off "$game"
  harness_wait_for "Config.dat ${why[$kind]}" || continue
  kill -s TERM "$(harness_pid)"
  harness_expect_equal "status after SIGTERM with $kind files" 143 "$(harness_wait_exit)"
  harness_expect_terminal_restored
done

# A board of one object that runs "#board <name>" as soon as the board is in play.
board_file() {
  local title=$1 line=$2 y x
  printf ' 1.71 \r\n%s\r\n 1 \r\n 1 \r\n 100 \r\n 100 \r\n 0 \r\n 0 \r\n' "$title"
  printf ' 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n'
  for ((y = 1; y <= 13; ++y)); do
    for ((x = 1; x <= 78; ++x)); do printf ' 2 \r\n 0 \r\n 0 \r\n'; done
  done
  printf ' 0 \r\n 0 \r\n'
  if [ -z "$line" ]; then
    printf ' 0 \r\n'
    return
  fi
  printf ' 1 \r\nsender\r\n 10 \r\n 5 \r\n 15 \r\n 0 \r\n 1 \r\n 2 \r\n%s\r\n#end\r\n' "$line"
}

folder=$(game_folder boards)
board_file "Home Room" "#board passwd" >"$folder/home.tbk"
board_file "Next Door" "" >"$folder/next.tbk"
board_file "Sender" "#board sibling" >"$folder/send.tbk"
ln -s /etc/passwd "$folder/passwd.tbk"
ln -s next.tbk "$folder/sibling.tbk"
game_start "$folder" TARNWICK_SOUND=off "$game"
harness_wait_for "F2) Menu"
game_open home.tbk
harness_wait_for "Board not found: passwd"
harness_wait_for "<<< Home Room >>>"
harness_not_shows "root:" || harness_fail "the password file reached the screen"
game_open send.tbk
harness_wait_for "<<< Next Door >>>"
game_menu
harness_keys x
harness_expect_equal "exit status after the boards" 0 "$(harness_wait_exit)"

harness_finish
