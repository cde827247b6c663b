#!/usr/bin/env bash
# A key storm against the real program: thousands of real key events (presses, held keys that
# auto-repeat, releases) over every mapped key and some unmapped ones, interleaved with resizes
# down to 1 x 1 and with the window unmapped and mapped again. The program must stay alive,
# print no "OpenGL ERROR" line, and end with status 0 on Escape.
set -euo pipefail
source "$LITSCENE_SOURCE/tests/e2e/xvfb.sh"
e2e_workdir key_storm
start_xvfb 1280x1024
# P's screenshots land in a folder of the test's own; the data files are found beside the
# program.
mkdir -p "$WORK/run"
start_app litscene "$WORK/run"
win=$WIN

mapped=(r R w W c C m M f F q Q e E a A d D s S v V 1 2 3 4 Left Right Up Down Home End F5 p)
unmapped=(x y z b n o space Return Tab BackSpace F1 Insert Page_Up Page_Down KP_Add minus)
keys=("${mapped[@]}" "${unmapped[@]}")
RANDOM=20261221
events=0
alive() {
  kill -0 "$APP_PID" 2>/dev/null ||
    fail "the program died after $events key events: $(tail -n 5 "$WORK/stderr")"
}

for round in $(seq 1 30); do
  batch=()
  for _ in $(seq 1 60); do batch+=("${keys[RANDOM % ${#keys[@]}]}"); done
  x_call xdotool key --delay 1 "${batch[@]}" || alive
  events=$((events + 2 * ${#batch[@]}))
  # A held key: the X server's auto-repeat sends repeat events until the release.
  held=${mapped[RANDOM % ${#mapped[@]}]}
  x_call xdotool keydown "$held"; sleep 0.7; x_call xdotool keyup "$held"
  events=$((events + 2))
  case $((round % 5)) in
    1) x_call xdotool windowsize "$win" 1 1; sleep 0.2; x_call xdotool windowsize "$win" 800 600 ;;
    3) x_call xdotool windowunmap --sync "$win"; sleep 0.2; x_call xdotool windowmap --sync "$win"
       x_call xdotool windowfocus "$win" ;;
  esac
  alive
done

quit_app
no_gl_errors
echo "key storm: $events key events, exit status 0, no OpenGL ERROR line"
