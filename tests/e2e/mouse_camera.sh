#!/usr/bin/env bash
# Real pointer events into the real program: a left-drag turns the view and the wheel moves
# it, and the light markers land where the camera predicts.
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"
e2e_workdir mouse_camera
start_xvfb
start_app litscene
wait_until_drawn
keys r  # the floor stands still, so that two pictures of one view are alike

# A quarter of a degree a pixel; dragging right moves the eye the other way round, dragging
# down raises it.
per_pixel=$(awk 'BEGIN { printf "%.17g", 0.25 * 3.141592653589793 / 180 }')
angle() { awk -v p="$per_pixel" -v a="$1" -v n="$2" 'BEGIN { printf "%.17g", a + n * p }'; }

# drag X0 Y0 X1 Y1: left button down at one point, up at the other, moving in two steps.
drag() {
  xdotool mousemove --window "$WIN" "$1" "$2" mousedown 1
  xdotool mousemove --window "$WIN" $(( ($1 + $3) / 2 )) $(( ($2 + $4) / 2 ))
  xdotool mousemove --window "$WIN" "$3" "$4" mouseup 1
  sleep 0.4
}

# 120 pixels left and 80 down: azimuth +120 steps, elevation 0.25 + 80 steps.
drag 500 200 380 280
az=$(angle 0 120); el=$(angle 0.25 80)
shot "$WORK/dragged.png"; expect_markers "$WORK/dragged.png" "$az" "$el" 0

# Moving without a button changes nothing.
xdotool mousemove --window "$WIN" 100 100; sleep 0.1
xdotool mousemove --window "$WIN" 700 500; sleep 0.3
shot "$WORK/moved.png"
e2e_tool within "$WORK/dragged.png" "$WORK/moved.png" - 0 0 >/dev/null ||
  fail "a move without the button changed the view"

# Right and up again: 200 pixels right, 60 up.
drag 300 400 500 340
az=$(angle "$az" -200); el=$(angle "$el" -60)
shot "$WORK/dragged2.png"; expect_markers "$WORK/dragged2.png" "$az" "$el" 0

# The wheel: four notches towards the scene, one unit each, then to both limits.
xdotool mousemove --window "$WIN" 400 300
xdotool click --repeat 4 --delay 30 4; sleep 0.4
shot "$WORK/closer.png"; expect_markers "$WORK/closer.png" "$az" "$el" -4
xdotool click --repeat 20 --delay 15 4; sleep 0.4
# Marker 0 is outside the window from this close.
shot "$WORK/nearest.png"; expect_markers "$WORK/nearest.png" "$az" "$el" -15 0 1 1
xdotool click --repeat 70 --delay 15 5; sleep 0.4
shot "$WORK/farthest.png"; expect_markers "$WORK/farthest.png" "$az" "$el" 50

# The keys still turn the view from where the mouse left it.
repeat_key 10 Right
shot "$WORK/keys.png"; expect_markers "$WORK/keys.png" "$(awk -v a="$az" 'BEGIN { printf "%.17g", a + 0.1 }')" "$el" 50

quit_app
no_gl_errors
echo ok
