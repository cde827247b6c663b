# Helpers for end-to-end tests of the real programs; source this file from a test script.
# Each test gets an X server of its own, so tests can run side by side without sharing
# keyboard focus.

# start_xvfb [WxH]: starts Xvfb on a free display and exports DISPLAY.
start_xvfb() {
  local size=${1:-1280x1024}
  local fifo
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$fifo" 2>/dev/null &
  XVFB_PID=$!
  read -r XVFB_DISPLAY <"$fifo"
  rm -f "$fifo"
  export DISPLAY=":$XVFB_DISPLAY"
  trap stop_xvfb EXIT
}

stop_xvfb() {
  [ -n "${APP_PID:-}" ] && kill "$APP_PID" 2>/dev/null
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null
  wait 2>/dev/null
  return 0
}

# wait_for_window PID [seconds]: prints the id of the first mapped window of PID.
wait_for_window() {
  local pid=$1 limit=${2:-30} id
  for _ in $(seq $((limit * 10))); do
    id=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

fail() { echo "FAIL: $*" >&2; exit 1; }
