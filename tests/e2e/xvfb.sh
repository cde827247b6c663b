# Helpers for end-to-end tests of the real programs; source this file from a test script.
# Each test gets an X server of its own, so tests can run side by side without sharing
# keyboard focus.

# Every wait below has a limit of a few seconds, so that a failing test ends at once with its
# message instead of at ctest's time-out. The limits can be shortened (the harness self-test).
# Each is many times what the step takes here, also with the machine loaded (load 20 on 15
# cores): Xvfb reports in 0.4 s, a whole start, keys and Escape take 4 s. One X call gets
# most: at load 36 a screenshot of a 2400 x 1800 window took more than 20 s.
XVFB_TIMEOUT=${XVFB_TIMEOUT:-60}        # the X server reports its display number (a loaded machine)
WINDOW_TIMEOUT=${WINDOW_TIMEOUT:-30}    # the program maps its window (cold shader cache, load)
QUIT_TIMEOUT=${QUIT_TIMEOUT:-15}        # the program ends after Escape
X_CALL_TIMEOUT=${X_CALL_TIMEOUT:-60}    # one xdotool or import call

# deadline_after SECONDS / before_deadline D: a deadline in microseconds, and whether it
# still lies ahead.
deadline_after() { echo $(( ${EPOCHREALTIME//[!0-9]/} + $1 * 1000000 )); }
before_deadline() { [ "${EPOCHREALTIME//[!0-9]/}" -lt "$1" ]; }

# start_xvfb [WxH]: starts Xvfb on a free display and exports DISPLAY. -noreset: without it
# the server resets when its last client goes, and refuses a client that connects meanwhile.
start_xvfb() {
  local size=${1:-1280x1024} fifo fd deadline
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  XVFB_LOG=$(mktemp)
  # Opened for reading and writing, the FIFO opens at once; open before Xvfb starts, it is
  # still there when Xvfb's side opens it. Each read waits a fifth of a second, so an Xvfb
  # that ends or hangs is seen within the limit.
  exec {fd}<>"$fifo"
  Xvfb -noreset -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$fifo" 2>"$XVFB_LOG" &
  XVFB_PID=$!
  trap stop_xvfb EXIT
  deadline=$(deadline_after "$XVFB_TIMEOUT")
  XVFB_DISPLAY=
  local problem= line
  # A read that times out keeps what it got of the line; an empty line is no display yet.
  while :; do
    if read -r -t 0.2 -u "$fd" line; then
      XVFB_DISPLAY+=$line
      [ -z "$XVFB_DISPLAY" ] || break
    else
      XVFB_DISPLAY+=$line
    fi
    if ! kill -0 "$XVFB_PID" 2>/dev/null; then
      problem="the X server ended without reporting a display: $(head -c 500 "$XVFB_LOG")"
      break
    fi
    before_deadline "$deadline" || { problem="the X server reported no display within ${XVFB_TIMEOUT} s"; break; }
  done
  exec {fd}<&-
  rm -f "$fifo"
  [ -z "$problem" ] || fail "$problem"
  [[ $XVFB_DISPLAY =~ ^[0-9]+$ ]] || fail "the X server reported \"$XVFB_DISPLAY\" as its display"
  export DISPLAY=":$XVFB_DISPLAY"
}

# end_process PID: TERM, then KILL after 2 s; waits for it when it is this shell's child.
end_process() {
  local pid=$1
  kill "$pid" 2>/dev/null || return 0
  for _ in $(seq 20); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

stop_xvfb() {
  # A program still running here is a test that failed: end it for good.
  if [ -n "${APP_PID:-}" ]; then
    kill -9 "$APP_PID" 2>/dev/null || true
    wait "$APP_PID" 2>/dev/null || true
  fi
  [ -z "${XVFB_PID:-}" ] || end_process "$XVFB_PID"
  [ -z "${XVFB_LOG:-}" ] || rm -f "$XVFB_LOG"
}

# x_call COMMAND...: an X client call that must finish within X_CALL_TIMEOUT seconds.
x_call() { timeout -k 2 "$X_CALL_TIMEOUT" "$@"; }

# wait_for_window PID [seconds]: prints the id of the first mapped window of PID; fails at
# once when PID ends first.
wait_for_window() {
  local pid=$1 limit=${2:-$WINDOW_TIMEOUT} id
  local deadline
  deadline=$(deadline_after "$limit")
  # A deadline rather than a count of tries: on a loaded machine each try takes longer.
  while before_deadline "$deadline"; do
    id=$(x_call xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1) || true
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

# marker_covers COL ROW: true when a start light's marker ball (placed by the light table,
# e2e_markers) lies over pixel (COL, ROW) of the start view, its rim and 3 pixels more
# included; a check of the bare wall or floor passes over such a pixel.
marker_covers() {
  local x y z col row radius
  while read -r x y z; do
    read -r col row radius < <(e2e_tool predict 0 0.25 0 800 600 "$x" "$y" "$z")
    awk -v a="$1" -v b="$2" -v c="$col" -v d="$row" -v r="$radius" \
      'BEGIN { exit !((a - c) ^ 2 + (b - d) ^ 2 <= (r + 3) ^ 2) }' && return 0
  done < <("$E2E_TOOLS/e2e_markers")
  return 1
}

# e2e_workdir NAME: a fresh folder for this test's screenshots and console output, kept
# after the run for inspection (build/tests/e2e_out/NAME).
e2e_workdir() {
  WORK=$LITSCENE_BIN/../tests/e2e_out/$1
  rm -rf "$WORK"
  mkdir -p "$WORK"
}

# run_folder: $WORK/run with copies of the shader files and textures, for a program that
# edits its files; sets RUN to it and RUNP to its physical path (as the program names it).
run_folder() {
  RUN=$WORK/run
  mkdir -p "$RUN"
  cp "$LITSCENE_BIN"/*.glsl "$LITSCENE_BIN"/*.bmp "$RUN"/
  RUNP=$(cd "$RUN" && pwd -P)
}

# start_app PROGRAM [DIR]: starts the program with DIR (default: the programs' folder) as its
# working directory, console output in $WORK/stdout and $WORK/stderr; sets APP_PID and WIN
# and gives the window the keyboard focus.
start_app() {
  local program=$1 dir=${2:-$LITSCENE_BIN}
  (cd "$dir" && exec "$LITSCENE_BIN/$program") >"$WORK/stdout" 2>"$WORK/stderr" &
  APP_PID=$!
  APP_NAME=$program
  if ! WIN=$(wait_for_window "$APP_PID"); then
    if kill -0 "$APP_PID" 2>/dev/null; then
      fail "$program opened no window within ${WINDOW_TIMEOUT} s; stderr: $(head -c 500 "$WORK/stderr")"
    fi
    local status=0
    wait "$APP_PID" || status=$?
    APP_PID=
    fail "$program ended with status $status before opening a window; stderr: $(head -c 500 "$WORK/stderr")"
  fi
  # No window manager runs on Xvfb: focus is given directly.
  x_call xdotool windowfocus --sync "$WIN" || fail "cannot focus the window of $program"
}

# wait_app_exit SECONDS: the program must end by itself within SECONDS; sets APP_STATUS.
wait_app_exit() {
  local limit=$1 deadline
  deadline=$(deadline_after "$limit")
  while kill -0 "$APP_PID" 2>/dev/null; do
    before_deadline "$deadline" || fail "${APP_NAME:-the program} still running ${limit} s after it was told to end"
    sleep 0.1
  done
  APP_STATUS=0
  wait "$APP_PID" || APP_STATUS=$?
  APP_PID=
}

# keys KEY...: real key presses (XTEST) into the focused window, 30 ms apart, then time for
# the frames that show them.
keys() {
  x_call xdotool key --delay 30 "$@" || fail "xdotool could not press $*"
  sleep 0.4
}

# repeat_key N KEY: N presses of one key.
repeat_key() {
  timeout -k 2 $((X_CALL_TIMEOUT + $1 / 10)) xdotool key --repeat "$1" --delay 15 "$2" ||
    fail "xdotool could not press $2 $1 times"
  sleep 0.4
}

# hold_key KEY SECONDS: key down, auto-repeat for a while, key up.
hold_key() {
  x_call xdotool keydown "$1" || fail "xdotool could not press $1"
  sleep "$2"
  x_call xdotool keyup "$1" || fail "xdotool could not release $1"
  sleep 0.2
}

# shot FILE: a screenshot of the window's contents as PNG.
shot() {
  x_call import -window "$WIN" "png:$1" && return 0
  if [ -n "${APP_PID:-}" ] && ! kill -0 "$APP_PID" 2>/dev/null; then
    fail "screenshot $1 failed: $APP_NAME is gone; stderr: $(head -c 500 "$WORK/stderr")"
  fi
  fail "screenshot $1 failed"
}

# shot_steady FILE: a screenshot once two in a row 0.3 s apart are alike (animation frozen),
# so that a resize or the last keys have reached the picture however loaded the machine is.
shot_steady() {
  local deadline
  deadline=$(deadline_after "$WINDOW_TIMEOUT")
  shot "$1"
  while before_deadline "$deadline"; do
    sleep 0.3
    shot "$WORK/.steady.png"
    [ "$(e2e_tool compare "$1" "$WORK/.steady.png" 2>/dev/null | awk '{print $6}')" = 0 ] && return 0
    mv "$WORK/.steady.png" "$1"
  done
  fail "the picture of $1 did not settle within ${WINDOW_TIMEOUT} s"
}

# shot_changed BASE FILE: a screenshot once it differs from BASE and has settled. A key that
# needs a lighting program not drawn with before holds its first frame back while llvmpipe
# compiles it (a second or more on a loaded machine), so a fixed wait could still see the
# picture before the key.
shot_changed() {
  local deadline
  deadline=$(deadline_after "$WINDOW_TIMEOUT")
  while before_deadline "$deadline"; do
    shot "$2"
    if [ "$(e2e_tool compare "$1" "$2" 2>/dev/null | awk '{print $6}')" != 0 ]; then
      shot_steady "$2"
      return 0
    fi
    sleep 0.2
  done
  return 1
}

# shot_alike BASE FILE: a screenshot once it is BASE again, within WINDOW_TIMEOUT s.
shot_alike() {
  local deadline
  deadline=$(deadline_after "$WINDOW_TIMEOUT")
  while before_deadline "$deadline"; do
    shot "$2"
    [ "$(e2e_tool compare "$1" "$2" 2>/dev/null | awk '{print $6}')" = 0 ] && return 0
    sleep 0.2
  done
  return 1
}

# wait_until_drawn: waits until the window shows something other than black.
wait_until_drawn() {
  local deadline
  deadline=$(deadline_after "$WINDOW_TIMEOUT")
  while before_deadline "$deadline"; do
    shot "$WORK/.probe.png"
    [ "$(e2e_tool count "$WORK/.probe.png" 0 0 0 0)" -lt 480000 ] && return 0
    sleep 0.1
  done
  fail "the window stayed black for ${WINDOW_TIMEOUT} s"
}

# quit_app: Escape, then the program must end by itself with status 0 within QUIT_TIMEOUT s.
quit_app() {
  keys Escape
  wait_app_exit "$QUIT_TIMEOUT"
  [ "$APP_STATUS" -eq 0 ] || fail "exit status $APP_STATUS after Escape; stderr: $(head -c 500 "$WORK/stderr" 2>/dev/null)"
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
# a drawn marker has its colour within 1 of 255 at its predicted centre and half-way out
# (0.7 and 0.3 of 255 fall on 178.5 and 76.5, which GL rounds down; the rest is exact).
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
      e2e_tool near "$image" "$col" "$row" ${MARKER_RGB[$i]} 1 "$inner" ||
        fail "marker $i not at ($col, $row) in $image (view $az $el $dist)"
    else
      e2e_tool near "$image" "$col" "$row" ${MARKER_RGB[$i]} 1 >/dev/null &&
        fail "marker $i still at ($col, $row) in $image"
    fi
    shift || true
  done
  return 0
}
