#!/usr/bin/env bash
# A model that takes seconds to read (--model): the window is drawn at once with the bar along
# its bottom, keys change the picture while the reading goes on, and Escape ends the program
# within two seconds, before the model is in.
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"
e2e_workdir model_load
start_xvfb

# 900 MB of vertex lines and one triangle: some 7 s of reading on a quiet machine, many
# times what the steps below take. The file goes with the test.
BIG=$(mktemp -d)
trap 'rm -rf "$BIG"; stop_xvfb' EXIT
# (yes ends on a broken pipe, which is no failure here.)
set +o pipefail
{ yes 'v 0.123456789 0.123456789 0.123456789' | head -c 900M | head -n -1
  printf 'v -1 0 0\nv 1 0 0\nv 0 2 0\nf -3 -2 -1\n'; } >"$BIG/slow.obj"
set -o pipefail

(cd "$LITSCENE_BIN" && exec "$LITSCENE_BIN/litscene" --model "$BIG/slow.obj") >"$WORK/stdout" 2>"$WORK/stderr" &
APP_PID=$!
APP_NAME=litscene
WIN=$(wait_for_window "$APP_PID") || fail "litscene opened no window; stderr: $(head -c 500 "$WORK/stderr")"
x_call xdotool windowfocus --sync "$WIN" || fail "cannot focus the window"
wait_until_drawn

still_loading() {
  ! grep -q "^Model loaded" "$WORK/stdout" || fail "the model was in before $1; the file is too small for this machine"
}

# The bar's trough reaches the window's right edge while the load runs (dark grey), in the
# bottom rows; the scene above it is what the keys change.
scene_box="0 0 799 590"
shot "$WORK/loading.png"
still_loading "the first picture"
e2e_tool near "$WORK/loading.png" 799 598 31 31 36 4 || fail "no progress bar's trough at the bottom right"

# r stops the animation; then a picture of the scene that two shots agree on.
keys r
shot "$WORK/stopped.png"
for _ in $(seq 1 20); do
  sleep 0.2
  shot "$WORK/again.png"
  [ "$(e2e_tool compare "$WORK/stopped.png" "$WORK/again.png" - $scene_box | awk '{print $6}')" = 0 ] && break
  mv "$WORK/again.png" "$WORK/stopped.png"
done
# w: wireframe, a large change of the scene's pixels.
keys w
shot "$WORK/wireframe.png"
differing=$(e2e_tool compare "$WORK/stopped.png" "$WORK/wireframe.png" - $scene_box | awk '{print $6}')
[ "$differing" -gt 10000 ] || fail "w changed $differing pixels of the scene while the model loaded"
e2e_tool near "$WORK/wireframe.png" 799 598 31 31 36 4 || fail "no progress bar after the keys"
still_loading "the keys were tried"

# Escape ends the program within 2 s, with status 0, the reading cut short.
x_call xdotool key Escape || fail "xdotool could not press Escape"
wait_app_exit 2
[ "$APP_STATUS" -eq 0 ] || fail "exit status $APP_STATUS after Escape"
! grep -q "^Model loaded" "$WORK/stdout" || fail "the model was loaded after all"
[ ! -s "$WORK/stderr" ] || fail "standard error: $(head -c 500 "$WORK/stderr")"
no_gl_errors
echo "PASS"
