# An X server of its own for the window benchmarks (Xvfb, on a free display). Source it, then:
#   xvfb_start          # sets XVFB_DISPLAY (":N") and XVFB_PID, or fails
# shellcheck shell=bash
xvfb_start() {
  local numbers
  numbers=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$numbers" >/dev/null 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 100); do
    [ -s "$numbers" ] && break
    sleep 0.1
  done
  [ -s "$numbers" ] || { echo "Xvfb did not start" >&2; rm -f "$numbers"; return 1; }
  XVFB_DISPLAY=":$(head -n 1 "$numbers")"
  rm -f "$numbers"
}
