#!/usr/bin/env bash
# The pixel inspector with real pointer events: with the panel open, a right-click on Earth,
# on Jupiter's highlight side and on empty space prints the inspection; each computed colour
# is within 2/255 of the one on screen, which is the pixel of a screenshot taken there.
# Right-clicks with the panel closed print nothing and change nothing.
#   pixel_probe.sh PROGRAM
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"
program=${1:-litscene}
e2e_workdir "inspect_$program"
start_xvfb
start_app "$program"
wait_until_drawn
keys r   # the floor stands still

right_click() { x_call xdotool mousemove --window "$WIN" "$1" "$2" click 3 || fail "cannot right-click $1,$2"; }

# Closed panel: nothing printed.
right_click 600 300
sleep 0.3
grep -q "^Pixel " "$WORK/stdout" && fail "a right-click with the panel closed inspected"

keys F1
sleep 0.5
# Each point: window x, y, the name expected, in the start view right of the panel (which
# must stay narrower than 400 pixels with any of them shown); the top right corner is above
# the wall.
points=("520 385 Jupiter" "500 260 Back wall" "560 460 Floor" "400 405 Cylinder side" "400 179 light ball 2"
        "790 5 nothing")
for point in "${points[@]}"; do
  read -r x y name <<< "$point"
  shot "$WORK/before_$x.png"
  before=$(grep -c "^colour: " "$WORK/stdout" || true)
  right_click "$x" "$y"
  for _ in $(seq 200); do
    [ "$(grep -c "^colour: " "$WORK/stdout" || true)" -gt "$before" ] && break
    sleep 0.1
  done
  line=$(grep "^Pixel $x,$y: " "$WORK/stdout" | tail -1 || true)
  [ "$line" = "Pixel $x,$y: $name" ] || fail "right-click at $x,$y printed '$line', not 'Pixel $x,$y: $name'"
  colour=$(grep "^colour: " "$WORK/stdout" | tail -1 || true)
  [[ "$colour" =~ ^colour:\ computed\ ([0-9]+)\ ([0-9]+)\ ([0-9]+),\ on\ screen\ ([0-9]+)\ ([0-9]+)\ ([0-9]+)$ ]] ||
    fail "last line at $x,$y: '$colour'"
  c=("${BASH_REMATCH[@]:1:3}") s=("${BASH_REMATCH[@]:4:3}")
  # The screenshot's pixel, before the vectors were drawn over it.
  read -r r g b < <(e2e_tool pixel "$WORK/before_$x.png" "$x" "$y")
  shown=("$r" "$g" "$b")
  for i in 0 1 2; do
    d=$(( c[i] - s[i] )); d=${d#-}
    [ "$d" -le 2 ] || fail "$x,$y: computed ${c[*]} against on screen ${s[*]}"
    [ "${s[i]}" -eq "${shown[i]}" ] || fail "$x,$y: on screen ${s[*]}, the screenshot has ${shown[*]}"
  done
  if [ "$name" != nothing ] && [ "$name" != "light ball 2" ]; then
    grep -q "^light 1 (point, on): l (" "$WORK/stdout" || fail "no line for light 1"
    grep -q "^texture applied " "$WORK/stdout" || fail "no texture line"
  fi
done

# The vectors are drawn at the last point inspected on an object: right of the panel, the
# picture changed near it.
right_click 520 385
sleep 0.5
shot "$WORK/vectors.png"
read -r _ _ _ _ _ differing < <(e2e_tool compare "$WORK/before_520.png" "$WORK/vectors.png" - 440 300 600 470)
[ "$differing" -gt 20 ] || fail "no vectors drawn at the inspected point ($differing pixels changed)"

quit_app
no_gl_errors
echo "ok: $program"
