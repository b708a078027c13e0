#!/usr/bin/env bash
# Saves over boards the designer chose, by an ordinary user: a board the user may not write is
# refused on the note row and left whole, a private board stays private, and a board reached
# through a link is saved through it, the link kept. Run as root (as CI is), the editor runs as
# the user nobody through setpriv, since the superuser may write any file; a board of root's
# that nobody may not write is then refused as well.
set -u
source "$(dirname "$0")/tmux_harness.sh"
source "$(dirname "$0")/editor_support.sh"
editor_setup "$1"

as_user=""
shelf=$HARNESS_DIR/shelf
mkdir -p "$shelf"
if [ "$(id -u)" = 0 ]; then
  as_user="setpriv --reuid=65534 --regid=65534 --clear-groups"
  chmod 711 "$HARNESS_DIR"
  chown 65534:65534 "$GAME_HOME" "$shelf"
  # A build in a private folder (a clone in mktemp -d) is out of nobody's reach: a copy of the
  # editor beside the game folder is not.
  if ! $as_user test -x "$TARN_ED"; then
    cp "$TARN_ED" "$HARNESS_DIR/tarn_ed"
    TARN_ED=$HARNESS_DIR/tarn_ed
  fi
fi
as_user_do() { if [ -n "$as_user" ]; then $as_user "$@"; else "$@"; fi; }
mode_of() { stat -c %a "$1"; }

as_user_do sh -c "cd '$GAME_HOME' && echo 'the locked board' >locked.tbk && chmod 444 locked.tbk &&
  echo 'the private board' >private.tbk && chmod 600 private.tbk &&
  echo 'the shelved board' >'$shelf/real.tbk' && chmod 640 '$shelf/real.tbk' &&
  ln -s '$shelf/real.tbk' linked.tbk"
if [ -n "$as_user" ]; then
  echo "root's board" >"$GAME_HOME/theirs.tbk"
  chmod 644 "$GAME_HOME/theirs.tbk"
fi

save_as() {
  harness_keys s
  editor_wait_row_has 16 "Enter save name: "
  harness_type "$1"
  harness_keys Enter
  editor_wait_row_has 22 "│█$2█"
}

editor_start "$as_user $(editor_in_home "$TARN_ED" TARNWICK_SOUND=off)" "Rights"
save_as locked.tbk "Not saved: locked.tbk is read-only"
[ -z "$as_user" ] || save_as theirs.tbk "Not saved: theirs.tbk is read-only"
save_as private.tbk "Saved"
save_as linked.tbk "Saved"
harness_keys Escape
harness_expect_equal "status after Esc" 0 "$(harness_wait_exit)"

harness_expect_equal "the read-only board's content" "the locked board" "$(cat "$GAME_HOME/locked.tbk")"
harness_expect_equal "the read-only board's mode" 444 "$(mode_of "$GAME_HOME/locked.tbk")"
if [ -n "$as_user" ]; then
  harness_expect_equal "root's board" "root's board" "$(cat "$GAME_HOME/theirs.tbk")"
  harness_expect_equal "root's board's owner" "root 644" "$(stat -c '%U %a' "$GAME_HOME/theirs.tbk")"
fi
harness_expect_equal "the private board's mode" 600 "$(mode_of "$GAME_HOME/private.tbk")"
harness_expect_equal "the private board's title" "Rights" "$(sed -n 2p "$GAME_HOME/private.tbk" | tr -d '\r')"
harness_expect_equal "the link stays" "$shelf/real.tbk" "$(readlink "$GAME_HOME/linked.tbk")"
harness_expect_equal "the linked board's title" "Rights" "$(sed -n 2p "$shelf/real.tbk" | tr -d '\r')"
harness_expect_equal "the linked board's mode" 640 "$(mode_of "$shelf/real.tbk")"
harness_expect_equal "nothing else in the shelf" "real.tbk" "$(ls -A "$shelf")"

harness_finish
