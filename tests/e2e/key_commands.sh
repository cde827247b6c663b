#!/usr/bin/env bash
# Real key events into the real program: each command's effect on the picture.
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"
e2e_workdir key_commands
start_xvfb
start_app litscene
wait_until_drawn

# R freezes the floor: with the animation stopped two pictures are alike; running, not.
shot "$WORK/run1.png"; sleep 0.3; shot "$WORK/run2.png"
e2e_tool within "$WORK/run1.png" "$WORK/run2.png" "$GOLDEN_DIR/mask_first.png" 0 0 >/dev/null ||
  fail "the scene outside the floor changes by itself"
[ "$(e2e_tool compare "$WORK/run1.png" "$WORK/run2.png" | awk '{print $6}')" -gt 0 ] ||
  fail "the floor does not animate"
keys r
shot "$WORK/frozen1.png"; sleep 0.5; shot "$WORK/frozen2.png"
[ "$(e2e_tool compare "$WORK/frozen1.png" "$WORK/frozen2.png" | awk '{print $6}')" -eq 0 ] ||
  fail "R did not freeze the animation"
base=$WORK/frozen1.png

# 1, 2, 3 take their markers away and bring them back; 4 (the spot light) changes only
# the lighting.
keys 1; shot "$WORK/no1.png"; expect_markers "$WORK/no1.png" 0 0.25 0 0 1 1
keys 2 3; shot "$WORK/none.png"; expect_markers "$WORK/none.png" 0 0.25 0 0 0 0
keys 1 2 3; shot "$WORK/all.png"
[ "$(e2e_tool compare "$base" "$WORK/all.png" | awk '{print $6}')" -eq 0 ] || fail "1 2 3 twice is not the start"
keys 4; shot "$WORK/nospot.png"
expect_markers "$WORK/nospot.png" 0 0.25 0
[ "$(e2e_tool compare "$base" "$WORK/nospot.png" | awk '{print $6}')" -gt 500 ] || fail "4 changed no lighting"
keys 4

# Q leaves floor, wall and markers; W draws lines.
keys q; shot "$WORK/hidden.png"
expect_markers "$WORK/hidden.png" 0 0.25 0
[ "$(e2e_tool compare "$base" "$WORK/hidden.png" | awk '{print $6}')" -gt 5000 ] || fail "Q hid nothing"
keys q w; shot "$WORK/wire.png"
black_filled=$(e2e_tool count "$base" 0 0 0 0)
black_wire=$(e2e_tool count "$WORK/wire.png" 0 0 0 0)
[ "$black_wire" -gt $((black_filled + 50000)) ] || fail "W: $black_wire black pixels, filled $black_filled"
keys w

# M and m: the silhouettes change, and stop changing at 80 and at 3.
keys shift+m; shot "$WORK/mesh5.png"
[ "$(e2e_tool compare "$base" "$WORK/mesh5.png" | awk '{print $6}')" -gt 50 ] || fail "M changed nothing"
repeat_key 80 shift+m; shot "$WORK/mesh80.png"
keys shift+m; shot "$WORK/mesh80b.png"
[ "$(e2e_tool compare "$WORK/mesh80.png" "$WORK/mesh80b.png" | awk '{print $6}')" -eq 0 ] || fail "M went past 80"
repeat_key 90 m; shot "$WORK/mesh3.png"
keys m; shot "$WORK/mesh3b.png"
[ "$(e2e_tool compare "$WORK/mesh3.png" "$WORK/mesh3b.png" | awk '{print $6}')" -eq 0 ] || fail "m went below 3"
[ "$(e2e_tool compare "$WORK/mesh3.png" "$WORK/mesh80.png" | awk '{print $6}')" -gt 200 ] || fail "3 and 80 alike"

# E: the markers go black (seen from above, in front of the wall), and come back.
repeat_key 75 Up; shot "$WORK/high.png"
expect_markers "$WORK/high.png" 0 1.0 0
keys e; shot "$WORK/dark.png"
for i in 0 1 2; do
  read -r col row _ < <(e2e_tool predict 0 1.0 0 800 600 "${MARKER_X[$i]}" 7 0)
  e2e_tool near "$WORK/dark.png" "$col" "$row" 0 0 0 2 || fail "marker $i not black after E"
done
keys e

# Arrows, Home and End move the markers where the camera predicts, within the limits.
repeat_key 200 Up; shot "$WORK/top.png"
expect_markers "$WORK/top.png" 0 1.5207963267948965 0
low=$(awk 'BEGIN { printf "%.17g", 1.5207963267948965 - 1.28 }')
repeat_key 128 Down; repeat_key 40 Right; shot "$WORK/right.png"
expect_markers "$WORK/right.png" 0.4 "$low" 0
repeat_key 70 Left; shot "$WORK/left.png"
expect_markers "$WORK/left.png" -0.3 "$low" 0
repeat_key 30 Right
repeat_key 100 Home; shot "$WORK/near.png"
expect_markers "$WORK/near.png" 0 "$low" -15
repeat_key 400 End; shot "$WORK/far.png"
expect_markers "$WORK/far.png" 0 "$low" 50

quit_app
no_gl_errors
echo ok
