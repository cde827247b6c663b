#!/usr/bin/env bash
# Typing into the lighting panel with real X events: a double-click on a slider opens a text
# field, and what is typed into it (including a letter that is no part of a number) never
# reaches the demo; keys sent as xdotool sends them (each press and release within one frame)
# all arrive, so Return ends the edit; a key right after Tab goes into the field Tab opened.
# The result is checked against the same values set by Ctrl+click in a second run: the
# panel shows the same below its frame-time line, pixel for pixel, and so does the scene
# outside the floor's animation (which R stops at another phase in each run).
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"
e2e_workdir panel_typing
start_xvfb

# Where things are at 800 x 600 with ImGui's default style (13-pixel font, 23-pixel rows):
# the header "Light 4: spot", and, once it is open, its exponent slider; the red of
# "global ambient" (the first field, which Tab opens).
spot_header="60 302"
exponent="100 578"
ambient_red="40 187"
info_line_end=50  # rows above: the frame-time line, which differs from run to run
panel_right=309
away="700 560"    # the pointer off the panel, so that nothing on it is hovered

# open_spot_light: the program started, the animation stopped, the panel shown, the spot
# light's section open.
open_spot_light() {
  start_app litscene
  wait_until_drawn
  keys r
  shot "$WORK/hidden.png"
  keys F1
  for _ in $(seq 100); do
    shot "$WORK/shown.png"
    read -r _ _ _ _ _ differing < <(e2e_tool compare "$WORK/hidden.png" "$WORK/shown.png" - 0 0 300 300)
    [ "$differing" -gt 30000 ] && break
    sleep 0.1
  done
  # shellcheck disable=SC2086
  x_call xdotool mousemove --window "$WIN" $spot_header click 1 || fail "cannot click the spot light's header"
  sleep 0.4
  shot "$WORK/open.png"
}

# 1. Double-click, then "4w" and Return as quick taps 10 ms apart; then Tab and 1 (Tab
#    opens the next field, after the last one the first: the ambient red), Return.
open_spot_light
# shellcheck disable=SC2086
x_call xdotool mousemove --window "$WIN" $exponent click --repeat 2 --delay 60 1 || fail "no double-click"
x_call xdotool key --delay 10 4 w Return || fail "cannot type"
x_call xdotool key --delay 10 Tab 1 Return || fail "cannot type"
# shellcheck disable=SC2086
x_call xdotool mousemove --window "$WIN" $away || true
sleep 0.4
shot_steady "$WORK/typed.png"
# Tab and Escape: Escape cancels the field Tab opened; the program goes on.
x_call xdotool key --delay 10 Tab Escape || fail "cannot type"
sleep 0.5
kill -0 "$APP_PID" 2>/dev/null || fail "Tab Escape ended the program"
quit_app
no_gl_errors
read -r _ _ _ _ _ differing < <(e2e_tool compare "$WORK/open.png" "$WORK/typed.png" - 310 0 799 599)
[ "$differing" -gt 1000 ] || fail "the typed values changed only $differing pixels of the scene"

# 2. The same values by Ctrl+click and typing, with no letter in them.
open_spot_light
ctrl_click_type() {
  # shellcheck disable=SC2086
  x_call xdotool mousemove --window "$WIN" $1 keydown ctrl click 1 keyup ctrl || fail "no Ctrl+click at $1"
  sleep 0.3
  x_call xdotool key --delay 30 "$2" Return || fail "cannot type"
  sleep 0.3
}
ctrl_click_type "$exponent" 4
ctrl_click_type "$ambient_red" 1
# shellcheck disable=SC2086
x_call xdotool mousemove --window "$WIN" $away || true
sleep 0.3
shot_steady "$WORK/reference.png"
quit_app
no_gl_errors

read -r _ max _ _ _ differing < <(e2e_tool compare "$WORK/typed.png" "$WORK/reference.png" - \
  0 "$info_line_end" "$panel_right" 599)
[ "$differing" -eq 0 ] || fail "the panel after a double-click and Tab differs from the reference in $differing pixels (max $max)"
# A key that reached the demo (4: the spot light, W: wireframe, 1: light 1) shows here.
read -r _ max _ _ _ differing < <(e2e_tool compare "$WORK/typed.png" "$WORK/reference.png" \
  "$GOLDEN_DIR/mask_first.png" $((panel_right + 1)) 0 799 599)
[ "$differing" -eq 0 ] || fail "the scene after a double-click and Tab differs from the reference in $differing pixels (max $max)"
echo ok
