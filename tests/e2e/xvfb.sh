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
  # A program still running here is a test that failed: end it for good.
  [ -n "${APP_PID:-}" ] && kill -9 "$APP_PID" 2>/dev/null
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null
  wait 2>/dev/null
  return 0
}

# wait_for_window PID [seconds]: prints the id of the first mapped window of PID.
wait_for_window() {
  local pid=$1 limit=${2:-60} id
  local deadline=$((SECONDS + limit))
  # A deadline rather than a count of tries: on a loaded machine each try takes longer.
  while [ "$SECONDS" -lt "$deadline" ]; do
    id=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

fail() { echo "FAIL: $*" >&2; exit 1; }

# ---- Running the real programs ----------------------------------------------------------
# LITSCENE_BIN (set by ctest) is the programs' folder; the helper tools are built beside
# the test executables.
LITSCENE_BIN=${LITSCENE_BIN:-$PWD}
E2E_TOOLS=$LITSCENE_BIN/../tests/bin
GOLDEN_DIR=${LITSCENE_SOURCE:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}/tests/e2e/golden
e2e_tool() { "$E2E_TOOLS/e2e_tool" "$@"; }

# e2e_workdir NAME: a fresh folder for this test's screenshots and console output, kept
# after the run for inspection (build/tests/e2e_out/NAME).
e2e_workdir() {
  WORK=$LITSCENE_BIN/../tests/e2e_out/$1
  rm -rf "$WORK"
  mkdir -p "$WORK"
}

# start_app PROGRAM [DIR]: starts the program with DIR (default: the programs' folder) as its
# working directory, console output in $WORK/stdout and $WORK/stderr; sets APP_PID and WIN
# and gives the window the keyboard focus.
start_app() {
  local program=$1 dir=${2:-$LITSCENE_BIN}
  (cd "$dir" && exec "$LITSCENE_BIN/$program") >"$WORK/stdout" 2>"$WORK/stderr" &
  APP_PID=$!
  WIN=$(wait_for_window "$APP_PID" 60) || fail "$program opened no window"
  # No window manager runs on Xvfb: focus is given directly.
  xdotool windowfocus --sync "$WIN" || fail "cannot focus the window"
}

# keys KEY...: real key presses (XTEST) into the focused window, 30 ms apart, then time for
# the frames that show them.
keys() {
  xdotool key --delay 30 "$@"
  sleep 0.4
}

# repeat_key N KEY: N presses of one key.
repeat_key() {
  xdotool key --repeat "$1" --delay 15 "$2"
  sleep 0.4
}

# hold_key KEY SECONDS: key down, auto-repeat for a while, key up.
hold_key() {
  xdotool keydown "$1"
  sleep "$2"
  xdotool keyup "$1"
  sleep 0.2
}

# shot FILE: a screenshot of the window's contents as PNG.
shot() {
  import -window "$WIN" "png:$1" || fail "screenshot $1 failed"
}

# wait_until_drawn: waits until the window shows something other than black.
wait_until_drawn() {
  for _ in $(seq 100); do
    shot "$WORK/.probe.png"
    [ "$(e2e_tool count "$WORK/.probe.png" 0 0 0 0)" -lt 480000 ] && return 0
    sleep 0.1
  done
  fail "the window stayed black"
}

# quit_app: Escape, then the program must end by itself with status 0 within 10 s.
quit_app() {
  keys Escape
  for _ in $(seq 100); do
    kill -0 "$APP_PID" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$APP_PID" 2>/dev/null && fail "still running 10 s after Escape"
  local status=0
  wait "$APP_PID" || status=$?
  APP_PID=
  [ "$status" -eq 0 ] || fail "exit status $status after Escape"
}

# no_gl_errors: no "OpenGL ERROR" line on standard output.
no_gl_errors() {
  if grep -q "OpenGL ERROR" "$WORK/stdout"; then
    grep "OpenGL ERROR" "$WORK/stdout" | sort | uniq -c >&2
    fail "OpenGL ERROR lines on standard output"
  fi
}

# Marker i of the point lights at (-5, 7, 0), (0, 7, 0), (5, 7, 0), with its diffuse colour.
MARKER_X=(-5 0 5)
MARKER_RGB=("204 204 204" "178 178 51" "76 127 127")

# expect_markers IMAGE AZ EL DIST SHOWN...: SHOWN is 1 (drawn) or 0 (absent) per marker;
# a drawn marker has its colour within 2 of 255 at its predicted centre and half-way out.
expect_markers() {
  local image=$1 az=$2 el=$3 dist=$4
  shift 4
  local i
  for i in 0 1 2; do
    read -r col row radius < <(e2e_tool predict "$az" "$el" "$dist" 800 600 "${MARKER_X[$i]}" 7 0)
    local inner
    inner=$(awk -v r="$radius" 'BEGIN { printf "%d", r * 0.5 }')
    # shellcheck disable=SC2086
    if [ "${1:-1}" = 1 ]; then
      e2e_tool near "$image" "$col" "$row" ${MARKER_RGB[$i]} 2 "$inner" ||
        fail "marker $i not at ($col, $row) in $image (view $az $el $dist)"
    else
      e2e_tool near "$image" "$col" "$row" ${MARKER_RGB[$i]} 2 >/dev/null &&
        fail "marker $i still at ($col, $row) in $image"
    fi
    shift || true
  done
  return 0
}
