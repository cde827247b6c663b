#!/usr/bin/env bash
# The lighting panel with real key events: hidden at start, F1 shows it over the left of the
# window and the spot light's cone as thin lines, F1 again gives back the very same picture.
#   panel.sh PROGRAM
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"
program=${1:-litscene}
e2e_workdir "panel_$program"
start_xvfb
start_app "$program"
wait_until_drawn
# The floor's animation stands still, so that frames can be compared pixel for pixel.
keys r
shot "$WORK/hidden.png"

# The panel's window sits at (8, 8) and is under 384 pixels wide.
panel_box="0 0 392 596"
keys F1
# Its first frame builds ImGui's font and shaders: wait until it is on screen.
for _ in $(seq 100); do
  shot "$WORK/shown.png"
  read -r _ _ _ _ _ differing < <(e2e_tool compare "$WORK/hidden.png" "$WORK/shown.png" - $panel_box)
  [ "$differing" -gt 50000 ] && break
  sleep 0.1
done
[ "$differing" -gt 50000 ] || fail "F1: only $differing pixels of the panel area changed"
# Right of the panel only the thin lines of the spot light's cone come (the same frozen frame
# otherwise): a few hundred pixels, not a changed picture.
read -r _ max _ _ _ differing < <(e2e_tool compare "$WORK/hidden.png" "$WORK/shown.png" - 400 0 799 599)
[ "$differing" -gt 100 ] || fail "F1: only $differing pixels right of the panel changed: no cone lines"
[ "$differing" -lt 3000 ] || fail "F1 changed $differing pixels right of the panel (max $max)"

keys F1
shot "$WORK/hidden_again.png"
read -r _ max _ _ _ differing < <(e2e_tool compare "$WORK/hidden.png" "$WORK/hidden_again.png")
[ "$differing" -eq 0 ] || fail "F1 twice: $differing pixels differ from the first frame (max $max)"

quit_app
no_gl_errors
grep -q "Press F1" "$WORK/stdout" && fail "F1 must not join the start-up key list"
echo "ok: $program"
