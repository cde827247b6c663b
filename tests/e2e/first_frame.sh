#!/usr/bin/env bash
# The program as started: banner and key list, three markers in their lights' colours where
# the camera puts them, no marker for the spot light, no GL error, status 0 after Escape.
#   first_frame.sh PROGRAM
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"
program=${1:-litscene}
e2e_workdir "first_frame_$program"
start_xvfb
start_app "$program"
wait_until_drawn
sleep 0.5
shot "$WORK/first.png"

expect_markers "$WORK/first.png" 0 0.25 0
# The spot light at (0, 6, 4) has no marker: nothing in its diffuse grey around that place.
read -r col row _ < <(e2e_tool predict 0 0.25 0 800 600 0 6 4)
n=$(e2e_tool count "$WORK/first.png" 153 153 153 2 $((col - 6)) $((row - 6)) $((col + 6)) $((row + 6)))
[ "$n" -eq 0 ] || fail "$n pixels of the spot light's grey around ($col, $row)"
# The window is the 800 x 600 "Phong Demo".
[ "$(x_call xdotool getwindowname "$WIN")" = "Phong Demo" ] || fail "window title"
geometry=$(x_call xdotool getwindowgeometry "$WIN" | sed -n 's/ *Geometry: //p')
[ "$geometry" = 800x600 ] || fail "window size $geometry"

quit_app
no_gl_errors
grep -qx -- "------------------------------" "$WORK/stdout" || fail "no banner"
grep -qxF "Press ESCAPE to exit." "$WORK/stdout" || fail "no key list"
echo "ok: $program"
