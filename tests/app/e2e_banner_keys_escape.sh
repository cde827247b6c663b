#!/usr/bin/env bash
# litscene (or litscene_mip, the first argument) under its own X server: banner and key list
# on standard output, the 800 x 600 window "Phong Demo", every command key sent as a real key
# event, then Escape ends the program with status 0.
set -u
source "$LITSCENE_SOURCE/tests/e2e/xvfb.sh"
source "$LITSCENE_SOURCE/tests/app/e2e_common.sh"
program=${1:-litscene}
work=$(mktemp -d)
start_xvfb

"$LITSCENE_BIN/$program" >"$work/out" 2>"$work/err" &
APP_PID=$!
id=$(wait_for_window "$APP_PID" 60) || fail "no window; stderr: $(cat "$work/err")"

[ "$(xdotool getwindowname "$id")" = "Phong Demo" ] || fail "title: $(xdotool getwindowname "$id")"
geometry=$(xwininfo -id "$id" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
[ "$geometry" = "800x600" ] || fail "window is $geometry"

# Keys go to the window with the input focus; there is no window manager to give it.
xdotool windowfocus --sync "$id" || fail "cannot focus the window"
xdotool key --delay 20 r r w w c c shift+m shift+m m shift+f f q q e e a a d d s s v v \
  1 1 2 2 3 3 4 4 Right Left Up Down Home End z
sleep 0.5
kill -0 "$APP_PID" 2>/dev/null || fail "$program ended before Escape; stderr: $(cat "$work/err")"
xdotool key Escape
wait_exit "$APP_PID" 20
APP_PID=
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS; stderr: $(cat "$work/err")"

check_console "$work/out"
# After the key list only GL error lines may follow; and none at all once the shader files
# hold the scene's programs, since every frame and key command then runs without a GL error
# (without its programs the scene draws with handle 0, which GL reports every frame).
extra=$(sed -n '19,$p' "$work/out")
if [ -n "$extra" ]; then
  grep -Evq '^OpenGL ERROR: (GL_[A-Z_]+|Unknown OpenGL error)\.$' <<<"$extra" \
    && fail "unexpected output: $(grep -Ev '^OpenGL ERROR: ' <<<"$extra" | head -5)"
  if grep -q vertexShader_PhongPhong "$LITSCENE_BIN"/*.glsl; then
    fail "GL errors with the scene's programs present: $(sort <<<"$extra" | uniq -c)"
  fi
fi
rm -rf "$work"
echo "PASS: $program"
