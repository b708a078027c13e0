# Drives a full-screen program in a private tmux server, for end-to-end tests. Source it:
#
#   source tests/e2e/tmux_harness.sh
#   harness_start "$(printf '%q' "$program")"   # runs the command line with sh in an 80 x 25 pane
#   harness_wait_for "Untitled"                 # until the text shows (or fail with the screen)
#   harness_keys Up F1 Enter                    # tmux key names; harness_type for literal text
#   harness_send_until Right "a step" check     # the key, sent again while check says it was lost
#   harness_expect_row 1 "┌──...──┐"            # one row, exactly (trailing blanks ignored)
#   harness_wait_exit                           # until the command ends; prints its status
#   harness_expect_terminal_restored            # modes, cursor and screen as before the command
#   harness_finish                              # exit status: 0 when no check failed
#
# The server has its own socket and no configuration file, so the user's tmux and its settings
# play no part; it is killed when the sourcing script exits. Waits poll with a generous timeout
# (HARNESS_TIMEOUT seconds, 60 by default) so that a slow machine only makes the test slower.
#
# Settings, read by harness_start:
#   HARNESS_TERM     the pane's TERM (default tmux-256color)
#   HARNESS_LANG     the program's LANG and LC_ALL (default C.UTF-8)
#   HARNESS_COLUMNS, HARNESS_ROWS   the pane's size (default 80 x 25)
#   HARNESS_BACKGROUND   the pane's own background, which tmux tells a program that asks (a
#                        tmux colour such as colour231; by default none, and tmux does not say)
# shellcheck shell=bash

# A test run from inside tmux must still get a server of its own.
unset TMUX
HARNESS_DIR=$(mktemp -d "${TMPDIR:-/tmp}/tarnwick-e2e.XXXXXX")
HARNESS_SOCKET="$HARNESS_DIR/tmux.socket"
HARNESS_TIMEOUT=${HARNESS_TIMEOUT:-60}
# How long a key may go unanswered before it is taken as dropped and sent again.
HARNESS_RESEND_SECONDS=${HARNESS_RESEND_SECONDS:-4}
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"
# A failure shows the screen as it stands.
CHECKS_CONTEXT=harness_show_screen

harness_tmux() {
  LC_ALL=C.UTF-8 tmux -u -f /dev/null -S "$HARNESS_SOCKET" "$@"
}

# Ends the server and whatever still runs in it, and waits until it has exited: a server still on
# its way out would take the next session's command and exit under it. An exited server stays a
# zombie until the system's first process reaps it, which can take a second or more; it holds
# nothing by then, so the wait ends there.
harness_stop() {
  local pid
  pid=$(harness_tmux display-message -p '#{pid}' 2>/dev/null)
  harness_tmux kill-server >/dev/null 2>&1
  if [ -n "$pid" ]; then
    while harness_running "$pid"; do sleep 0.01; done
  fi
  return 0
}

# The process is there and has not exited (a zombie has).
harness_running() {
  local stat
  if [ -r "/proc/$1/stat" ]; then
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
    # The state follows the command's name, which is in parentheses and may hold blanks.
    stat=${stat##*) }
    [ "${stat%% *}" != Z ]
  else
    kill -0 "$1" 2>/dev/null
  fi
}

harness_cleanup() {
  harness_stop
  rm -rf "$HARNESS_DIR"
}
trap harness_cleanup EXIT

# Starts the command line (run by sh) in a fresh pane. The pane stays open after the command ends
# (a dead pane would show tmux's own cursor state), so its last screen can be read. Around the command, in the same terminal, the terminal's modes are
# written to stty.before and stty.after, and its exit status (128 + N after signal N) to status.
harness_start() {
  local command=$1
  local lang=${HARNESS_LANG:-C.UTF-8}
  local dir=$HARNESS_DIR
  harness_stop
  rm -f "$dir/pid" "$dir/status" "$dir/stty.before" "$dir/stty.after"
  # sh execs the command, so the command keeps the id written to pid.
  printf 'echo $$ > %s/pid\nexec %s\n' "$dir" "$command" >"$dir/program.sh"
  # The trap keeps the shell alive through a Ctrl-C meant for the command (a trap, unlike an
  # ignored signal, is not passed on to the command).
  cat >"$dir/run.sh" <<RUN
trap : INT
stty -a > $dir/stty.before
LANG=$lang LC_ALL=$lang sh $dir/program.sh
echo \$? > $dir/status
stty -a > $dir/stty.after
exec sleep 86400
RUN
  harness_new_pane "sh $dir/run.sh"
  harness_wait_until "the program to start" test -s "$dir/pid"
}

# A fresh server whose one pane runs the command line. The command is started by respawn-pane
# once the options are set, so that they apply to it.
harness_new_pane() {
  harness_tmux new-session -d -s e2e -x "${HARNESS_COLUMNS:-80}" -y "${HARNESS_ROWS:-25}" \
    "sleep 86400" \; \
    set-option -g status off \; \
    set-option -g remain-on-exit on \; \
    set-option -g default-terminal "${HARNESS_TERM:-tmux-256color}" \; \
    set-option -g window-style "bg=${HARNESS_BACKGROUND:-default}" \; \
    respawn-pane -k -t e2e "$1" ||
    harness_fail "tmux would not start"
}

# Starts an interactive bash, with job control, in a fresh pane instead of a command, for tests
# of what the shell does with a program (Ctrl-Z, fg). Its prompt is "shell> "; command lines are
# typed with harness_type and Enter.
harness_start_shell() {
  local lang=${HARNESS_LANG:-C.UTF-8}
  harness_stop
  harness_new_pane "env LANG=$lang LC_ALL=$lang PS1='shell> ' bash --norc --noprofile -i"
  harness_wait_for "shell>"
}

# The process id of the command.
harness_pid() {
  cat "$HARNESS_DIR/pid"
}

# Polls a command until it succeeds, up to HARNESS_TIMEOUT seconds.
harness_wait_until() {
  local what=$1
  shift
  local deadline=$((SECONDS + HARNESS_TIMEOUT))
  until "$@"; do
    if [ "$SECONDS" -ge "$deadline" ]; then
      harness_fail "timed out waiting for $what"
      return 1
    fi
    sleep 0.05
  done
}

# The pane's text (capture-pane's -S and -E may be given), where a blank in reverse video reads as
# the full block it stands for: the terminal front end draws full blocks so, since many fonts
# draw U+2588 short of the line's height. Attributes carry on from one row to the next.
harness_capture() {
  harness_tmux capture-pane -p -e -t e2e "$@" | perl -CS -ne '
    BEGIN { $reverse = 0 }
    my $out = "";
    while (/\G(?:\e\[([0-9;:]*)m|\e[^\[]|(.))/gcs) {
      if (defined $1) {
        my @codes = split /;/, $1, -1;
        @codes = (0) unless @codes;
        for (my $i = 0; $i < @codes; ++$i) {
          my $code = $codes[$i] eq "" ? 0 : $codes[$i];
          if ($code == 0 || $code == 27) { $reverse = 0 }
          elsif ($code == 7) { $reverse = 1 }
          elsif ($code == 38 || $code == 48 || $code == 58) {
            $i += ($codes[$i + 1] // 0) == 5 ? 2 : ($codes[$i + 1] // 0) == 2 ? 4 : 0;
          }
        }
      } elsif (defined $2) {
        $out .= ($reverse && $2 eq " ") ? "\x{2588}" : $2;
      }
    }
    print $out;'
}

harness_screen() {
  harness_capture
}

harness_screen_styled() {
  harness_tmux capture-pane -p -e -t e2e
}

# Row n (1-based) as text, without trailing blanks.
harness_row() {
  harness_capture -S "$(($1 - 1))" -E "$(($1 - 1))" | sed 's/ *$//'
}

# Row n with its colours and attributes as escape sequences.
harness_row_styled() {
  harness_tmux capture-pane -p -e -t e2e -S "$(($1 - 1))" -E "$(($1 - 1))"
}

harness_shows() {
  harness_screen | grep -qF -- "$1"
}

harness_not_shows() {
  ! harness_shows "$1"
}

harness_wait_for() {
  harness_wait_until "\"$1\" on the screen" harness_shows "$1"
}

harness_wait_gone() {
  harness_wait_until "\"$1\" to leave the screen" harness_not_shows "$1"
}

harness_keys() {
  harness_tmux send-keys -t e2e "$@"
}

harness_type() {
  harness_tmux send-keys -t e2e -l -- "$1"
}

harness_resize() {
  harness_tmux resize-window -t e2e -x "$1" -y "$2"
}

# A tmux format for the pane, such as #{cursor_flag} or #{pane_title}.
harness_pane() {
  harness_tmux display-message -p -t e2e "$1"
}

# Keeps what the program writes from now on, so that a test can see a cell that was shown only
# for a moment; harness_drawn_cells lists every cell written since, in order, as "row column
# glyph" lines (1-based). Cursor addressing and the control characters that move the cursor are
# followed, glyphs take one column each, every other sequence is passed over.
harness_record_output() {
  : >"$HARNESS_DIR/output"
  harness_tmux pipe-pane -o -t e2e "cat >> $(printf '%q' "$HARNESS_DIR/output")"
}

harness_drawn_cells() {
  perl -e '
    local $/;
    my $bytes = <STDIN>;
    my ($row, $column) = (1, 1);
    while ($bytes =~ /\G(?:\e\[(\d*)(?:;(\d*))?H|\e\[[0-9;?<>=]*[ -\/]*[@-~]|\e[()#][0-9A-Za-z]|\e.|([\x00-\x1f])|([\x20-\x7f]|[\xc0-\xff][\x80-\xbf]*|[\x80-\xbf]))/gcs) {
      if (defined $1) {
        ($row, $column) = ($1 || 1, $2 || 1);
      } elsif (defined $3) {
        $column = 1 if $3 eq "\r";
        ++$row if $3 eq "\n";
        --$column if $3 eq "\b" && $column > 1;
      } elsif (defined $4) {
        print "$row $column $4\n";
        ++$column;
      }
    }' <"$HARNESS_DIR/output"
}

# Waits for the command to end and prints its exit status (128 + N when signal N ended it).
harness_wait_exit() {
  harness_wait_until "the program to end" test -s "$HARNESS_DIR/stty.after" || return 1
  cat "$HARNESS_DIR/status"
}

# After the command ended: the terminal's modes are as before, the cursor shows, the normal
# screen is back and no keypad or mouse mode is left on.
harness_expect_terminal_restored() {
  harness_wait_until "the program to end" test -s "$HARNESS_DIR/stty.after" || return 1
  local changes
  changes=$(diff <(harness_modes "$HARNESS_DIR/stty.before") <(harness_modes "$HARNESS_DIR/stty.after"))
  [ -z "$changes" ] || harness_fail "terminal modes changed: $changes"
  harness_expect_equal "cursor shown" 1 "$(harness_pane '#{cursor_flag}')"
  harness_expect_equal "alternate screen" 0 "$(harness_pane '#{alternate_on}')"
  harness_expect_equal "keypad mode" 0 "$(harness_pane '#{keypad_flag}')"
  harness_expect_equal "cursor keys mode" 0 "$(harness_pane '#{keypad_cursor_flag}')"
  harness_expect_equal "mouse mode" 0 "$(harness_pane '#{mouse_any_flag}')"
}

# The modes stty printed, without the size (a test may resize the terminal on purpose).
harness_modes() {
  sed 's/rows [0-9]*; columns [0-9]*;//' "$1"
}

harness_expect_equal() {
  checks_expect_equal "$@"
}

# The row is read again until it matches or the wait runs out: a program under load may still be
# sending the rest of its screen when the text a test waited for shows.
harness_expect_row() {
  local deadline=$((SECONDS + HARNESS_TIMEOUT)) actual
  actual=$(harness_row "$1")
  while [ "$actual" != "$2" ] && [ "$SECONDS" -lt "$deadline" ]; do
    sleep 0.05
    actual=$(harness_row "$1")
  done
  harness_expect_equal "row $1" "$2" "$actual"
}

# Records a failure with the screen as it stands (tests/support/checks.sh); the test goes on, and
# harness_finish reports.
harness_fail() {
  checks_fail "$@"
}

harness_show_screen() {
  echo "---- screen ----"
  harness_screen 2>&1
  echo "----------------"
}

# Ends the test: exit status 0 only when nothing failed.
harness_finish() {
  checks_finish
}

# How many bytes sent to the program it has not read yet (its terminal's input queue).
harness_unread_input() {
  perl -MFcntl -e '
    sysopen(my $tty, $ARGV[0], O_RDONLY | O_NOCTTY | O_NONBLOCK) or exit 1;
    my $count = pack("L", 0);
    ioctl($tty, 0x541B, $count) or exit 1;  # FIONREAD
    print unpack("L", $count);' "$(harness_pane '#{pane_tty}')"
}

harness_input_read() {
  [ "$(harness_unread_input)" = 0 ]
}

# Presses a key and waits until the check says it acted: the check succeeds when the key did what
# it should, fails (1) while it has not acted yet, and fails with 2 when it did something else
# (the check says what). A key that the program has read and that did nothing for
# HARNESS_RESEND_SECONDS was dropped and is sent again (one still unread is only slow); had the
# first only been slow to act, the one sent again would act twice, so the check must still hold
# once the program has read it.
harness_send_until() {
  local key=$1 what=$2 deadline resend sent=1 result
  shift 2
  harness_keys "$key"
  deadline=$((SECONDS + HARNESS_TIMEOUT))
  resend=$((SECONDS + HARNESS_RESEND_SECONDS))
  while true; do
    "$@"
    result=$?
    [ "$result" -eq 0 ] && break
    [ "$result" -eq 2 ] && return 1
    if [ "$SECONDS" -ge "$deadline" ]; then
      harness_fail "timed out waiting for $key to make $what"
      return 1
    fi
    if [ "$SECONDS" -ge "$resend" ] && harness_input_read; then
      harness_keys "$key"
      sent=$((sent + 1))
      resend=$((SECONDS + HARNESS_RESEND_SECONDS))
    fi
    sleep 0.02
  done
  if [ "$sent" -gt 1 ]; then
    harness_wait_until "the program to read $key" harness_input_read
    "$@"
    result=$?
    [ "$result" -eq 1 ] && harness_fail "$what after $key was sent $sent times"
    [ "$result" -eq 0 ]
  fi
}

# The same line of characters n times.
line() {
  local text=$1 count=$2 out="" i
  for ((i = 0; i < count; ++i)); do out+=$text; done
  printf '%s' "$out"
}
