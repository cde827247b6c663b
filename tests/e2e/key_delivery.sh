#!/usr/bin/env bash
# Real X key events reach the real program: a plain letter, a shifted one, a digit, the arrow
# keys, Home and End. Each press changes the frozen picture and its counterpart brings back
# the same picture, so a key that does not arrive, or arrives without its Shift, fails.
# What each key does to the picture is tested in process (ScenePixelsTest, KeyboardTest).
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"
e2e_workdir key_delivery
start_xvfb
start_app litscene
wait_until_drawn

# differing A.png B.png: the number of pixels that differ.
differing() { e2e_tool compare "$1" "$2" | awk '{print $6}'; }

# R stops the floor's animation: with it stopped, two pictures are alike.
keys r
shot "$WORK/base.png"
sleep 0.3
shot "$WORK/base2.png"
[ "$(differing "$WORK/base.png" "$WORK/base2.png")" -eq 0 ] || fail "r did not stop the animation"

# there_and_back KEY BACK: KEY changes the picture, BACK restores it exactly.
there_and_back() {
  keys "$1"
  shot_changed "$WORK/base.png" "$WORK/$1.png" || fail "$1 changed nothing"
  keys "$2"
  shot_alike "$WORK/base.png" "$WORK/$1_back.png" ||
    fail "$2 did not undo $1: $(differing "$WORK/base.png" "$WORK/$1_back.png") pixels differ"
}

there_and_back 1 1
there_and_back shift+m m   # without its Shift, the first press would lower the resolution
there_and_back Right Left
there_and_back Home End

quit_app
no_gl_errors
echo ok
