#!/usr/bin/env bash
# litscene (or litscene_mip, the first argument) under its own X server: banner and key list
# on standard output, the 800 x 600 window "Phong Demo", every command key sent as a real key
# event, then Escape ends the program with status 0.
set -euo pipefail
source "$LITSCENE_SOURCE/tests/e2e/xvfb.sh"
source "$LITSCENE_SOURCE/tests/app/console_text.sh"
program=${1:-litscene}
e2e_workdir "banner_keys_escape_$program"
start_xvfb
start_app "$program"

title=$(x_call xdotool getwindowname "$WIN")
[ "$title" = "Phong Demo" ] || fail "title: $title"
geometry=$(x_call xwininfo -id "$WIN" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
[ "$geometry" = "800x600" ] || fail "window is $geometry"

keys r r w w c c shift+m shift+m m shift+f f q q e e a a d d s s v v \
  1 1 2 2 3 3 4 4 Right Left Up Down Home End z
kill -0 "$APP_PID" 2>/dev/null || fail "$program ended before Escape; stderr: $(cat "$WORK/stderr")"
quit_app

check_console "$WORK/stdout"
# After the key list only GL error lines may follow; and none at all once the shader files
# hold the scene's programs, since every frame and key command then runs without a GL error
# (without its programs the scene draws with handle 0, which GL reports every frame).
extra=$(sed -n '19,$p' "$WORK/stdout")
if [ -n "$extra" ]; then
  if grep -Evq '^OpenGL ERROR: (GL_[A-Z_]+|Unknown OpenGL error)\.$' <<<"$extra"; then
    fail "unexpected output: $(grep -Ev '^OpenGL ERROR: ' <<<"$extra" | head -5)"
  fi
  if grep -q vertexShader_PhongPhong "$LITSCENE_BIN"/*.glsl; then
    fail "GL errors with the scene's programs present: $(sort <<<"$extra" | uniq -c)"
  fi
fi
echo "PASS: $program"
