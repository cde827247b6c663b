#!/usr/bin/env bash
# litscene against litscene_mip, both frozen: the markers are alike everywhere; the brick
# wall differs where its texture is minified (the 800 x 600 window at the start distance and
# from far away) and is alike where it is magnified (close up in a 2400 x 1800 window). The
# floor is procedural, samples no texture and so takes no part; its animation is masked.
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"
e2e_workdir mipmaps
start_xvfb 2560x1920

for program in litscene litscene_mip; do
  start_app "$program"
  wait_until_drawn
  keys r
  shot "$WORK/start_$program.png"
  repeat_key 250 End
  shot "$WORK/far_$program.png"
  repeat_key 325 Home
  x_call xdotool windowsize --sync "$WIN" 2400 1800
  sleep 1
  shot_steady "$WORK/near_$program.png"
  quit_app
  no_gl_errors
done

# wall_box DIST W H: the bare upper wall (x -4.5..4.5, y 3..4.8 at z = -5) on screen.
wall_box() {
  local a b
  a=$(e2e_tool predict 0 0.25 "$1" "$2" "$3" -4.5 4.8 -5)
  b=$(e2e_tool predict 0 0.25 "$1" "$2" "$3" 4.5 3.0 -5)
  read -r x0 y0 _ <<<"$a"
  read -r x1 y1 _ <<<"$b"
  echo "$((x0 + 2)) $((y0 + 2)) $((x1 - 2)) $((y1 - 2))"
}
box_pixels() { read -r x0 y0 x1 y1 <<<"$1"; echo $(((x1 - x0 + 1) * (y1 - y0 + 1))); }
differing() { e2e_tool compare "$1" "$2" - $3 | awk '{print $6}'; }

for view in "start 0" "far 50"; do
  read -r name dist <<<"$view"
  a=$WORK/${name}_litscene.png b=$WORK/${name}_litscene_mip.png
  expect_markers "$a" 0 0.25 "$dist"
  expect_markers "$b" 0 0.25 "$dist"
  for x in -5 0 5; do
    read -r col row radius < <(e2e_tool predict 0 0.25 "$dist" 800 600 "$x" 7 0)
    r=$(awk -v r="$radius" 'BEGIN { printf "%d", r * 1.5 + 3 }')
    n=$(differing "$a" "$b" "$((col - r)) $((row - r)) $((col + r)) $((row + r))")
    [ "$n" -eq 0 ] || fail "$name: the marker at x = $x differs in $n pixels"
  done
  box=$(wall_box "$dist" 800 600)
  n=$(differing "$a" "$b" "$box")
  total=$(box_pixels "$box")
  echo "$name: wall differs in $n of $total pixels"
  [ $((n * 3)) -gt "$total" ] || fail "$name: the minified wall is nearly alike ($n of $total)"
done

box=$(wall_box -15 2400 1800)
n=$(differing "$WORK/near_litscene.png" "$WORK/near_litscene_mip.png" "$box")
echo "near: wall differs in $n of $(box_pixels "$box") pixels"
[ "$n" -eq 0 ] || fail "near: the magnified wall differs in $n pixels"
echo ok
