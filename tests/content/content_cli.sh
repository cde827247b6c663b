#!/usr/bin/env bash
# Your own content end to end: `litscene --model cube.obj` draws the cube in the middle of the
# room, lit by the lights; a setup with a model and a picture on the wall, saved with Ctrl+S,
# gives the same picture after a restart.
set -euo pipefail
source "$LITSCENE_SOURCE/tests/e2e/xvfb.sh"
e2e_workdir content_cli
RUN=$WORK/run
mkdir -p "$RUN"

# A cube from (-1, 0, -1) to (1, 2, 1), quads with a normal per face: placed in the 3-unit box
# it spans x and z from -1.5 to 1.5 and y from 0 to 3.
cat >"$RUN/cube.obj" <<'OBJ'
v -1 0 -1
v 1 0 -1
v 1 2 -1
v -1 2 -1
v -1 0 1
v 1 0 1
v 1 2 1
v -1 2 1
vn 0 0 1
vn 0 0 -1
vn 1 0 0
vn -1 0 0
vn 0 1 0
vn 0 -1 0
f 5//1 6//1 7//1 8//1
f 2//2 1//2 4//2 3//2
f 6//3 2//3 3//3 7//3
f 1//4 5//4 8//4 4//4
f 8//5 7//5 3//5 4//5
f 1//6 2//6 6//6 5//6
OBJ
convert -size 16x16 xc:'#00ff00' -type TrueColor "PNG24:$RUN/green.png"

# run ARGS...: the program in $RUN with ARGS, its window focused and drawn.
run() {
  (cd "$RUN" && exec "$LITSCENE_BIN/litscene" "$@") >"$WORK/stdout" 2>"$WORK/stderr" &
  APP_PID=$!
  APP_NAME=litscene
  WIN=$(wait_for_window "$APP_PID") || fail "litscene $* opened no window; stderr: $(head -c 500 "$WORK/stderr")"
  x_call xdotool windowfocus --sync "$WIN" || fail "cannot focus the window"
  wait_until_drawn
}
# pixel_at IMAGE X Y Z: "R G B" where the world point lands at the start view.
pixel_at() {
  local col row
  read -r col row _ < <(e2e_tool predict 0 0.25 0 800 600 "$2" "$3" "$4")
  e2e_tool pixel "$1" "$col" "$row"
}
brightness() { local r g b; read -r r g b <<<"$1"; echo $((r + g + b)); }

start_xvfb
run --model cube.obj
keys r
shot_steady "$WORK/model.png"
grep -qxF "Model loaded: cube.obj (12 triangles)." "$WORK/stdout" || fail "no 'Model loaded' line: $(cat "$WORK/stdout" | tail -n 2)"
# The cube's front face (z = 1.5) across its top half, above the cylinder: the wall's grey
# material under the coloured lights, no channel dark, and not the first frame's colour there;
# the wall just above the cube's top (y = 3) is as in the first frame.
for p in "-1.2 2.7 1.5" "0 2.7 1.5" "1.2 2.7 1.5" "0 2.2 1.5"; do
  face=$(pixel_at "$WORK/model.png" $p)
  golden=$(pixel_at "$GOLDEN_DIR/first.png" $p)
  read -r r g b <<<"$face"
  [ "$r" -ge 40 ] && [ "$g" -ge 40 ] && [ "$b" -ge 40 ] || fail "cube face at $p is $face, not lit"
  [ "$face" != "$golden" ] || fail "cube face at $p is the first frame's $golden"
done
for p in "-1 4.5 -5" "1 4.5 -5"; do
  [ "$(pixel_at "$WORK/model.png" $p)" = "$(pixel_at "$GOLDEN_DIR/first.png" $p)" ] ||
    fail "the wall above the cube at $p differs from the first frame"
done
# Lit by the lights: without their diffuse and specular light (keys D and S) the face is
# clearly darker (here about half), lit by ambient light alone, not black.
lit=$(brightness "$(pixel_at "$WORK/model.png" 0 2.7 1.5)")
keys d s
shot_changed "$WORK/model.png" "$WORK/model_ambient.png" || fail "keys d and s changed nothing"
dim=$(brightness "$(pixel_at "$WORK/model_ambient.png" 0 2.7 1.5)")
[ "$dim" -lt $((lit * 3 / 4)) ] && [ "$dim" -gt 0 ] || fail "without diffuse and specular light the face is $dim, lit $lit"
quit_app
no_gl_errors
[ ! -s "$WORK/stderr" ] || fail "standard error of --model: $(cat "$WORK/stderr")"

# A setup with the model, turned and scaled, and a green picture on the wall (names beside the
# setup file); saved with Ctrl+S, the next start with the saved file gives the same picture.
cat >"$RUN/scene.json" <<'JSON'
{"model": {"file": "cube.obj", "scale": 0.8, "turn": 30},
 "pictures": {"back wall": "green.png"},
 "animation": {"run": false}}
JSON
run scene.json
shot_steady "$WORK/setup.png"
grep -qxF "Setup loaded: scene.json" "$WORK/stdout" || fail "no 'Setup loaded' line"
for p in "-4.5 4.5" "4.5 4.5" "-4.5 0.5" "4.5 0.5"; do
  read -r col row _ < <(e2e_tool predict 0 0.25 0 800 600 $p -5)
  ! marker_covers "$col" "$row" || continue  # a light's ball in front of the wall there
  read -r r g b < <(pixel_at "$WORK/setup.png" $p -5)
  [ "$r" -eq 0 ] && [ "$b" -eq 0 ] && [ "$g" -ge 60 ] || fail "wall at $p is $r $g $b, not green"
done
keys ctrl+s
for _ in $(seq 50); do grep -q '^Setup saved: ' "$WORK/stdout" && break; sleep 0.1; done
name=$(sed -n 's/^Setup saved: //p' "$WORK/stdout")
[ -f "$RUN/$name" ] || fail "no saved setup: $(tail -n 3 "$WORK/stdout")"
full=$(cd "$RUN" && pwd -P)/cube.obj
grep -qF "\"file\": \"$full\"" "$RUN/$name" || fail "the saved setup does not name $full"
quit_app
no_gl_errors
[ ! -s "$WORK/stderr" ] || fail "standard error of the setup run: $(cat "$WORK/stderr")"

run "$name"
shot_steady "$WORK/restarted.png"
e2e_tool within "$WORK/restarted.png" "$WORK/setup.png" - 0 0 >/dev/null ||
  fail "the restart differs: $(e2e_tool compare "$WORK/restarted.png" "$WORK/setup.png")"
quit_app
no_gl_errors
[ ! -s "$WORK/stderr" ] || fail "standard error of the restart: $(cat "$WORK/stderr")"
echo ok
