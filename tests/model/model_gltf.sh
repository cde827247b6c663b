#!/usr/bin/env bash
# A glTF model end to end: `litscene --model box.glb` draws the red box in the middle of the
# room, in its own material (red, no highlight), and says so; a box in a .gltf whose buffer
# file is missing is refused with the file's name and the program goes on.
# $1: gltf_fixture_tool, which writes the box.
set -euo pipefail
source "$LITSCENE_SOURCE/tests/e2e/xvfb.sh"
e2e_workdir model_gltf
RUN=$WORK/run
mkdir -p "$RUN"
# The box spans (-1, 0, -1) to (1, 2, 1): placed in the 3-unit box it spans x and z from
# -1.5 to 1.5 and y from 0 to 3.
"$1" "$RUN/box.glb"

run() {
  (cd "$RUN" && exec "$LITSCENE_BIN/litscene" "$@") >"$WORK/stdout" 2>"$WORK/stderr" &
  APP_PID=$!
  APP_NAME=litscene
  WIN=$(wait_for_window "$APP_PID") || fail "litscene $* opened no window; stderr: $(head -c 500 "$WORK/stderr")"
  x_call xdotool windowfocus --sync "$WIN" || fail "cannot focus the window"
  wait_until_drawn
}
pixel_at() {
  local col row
  read -r col row _ < <(e2e_tool predict 0 0.25 0 800 600 "$2" "$3" "$4")
  e2e_tool pixel "$1" "$col" "$row"
}

start_xvfb
run --model box.glb
keys r
shot_steady "$WORK/model.png"
grep -qxF "Model loaded: box.glb (12 triangles)." "$WORK/stdout" || fail "no 'Model loaded' line: $(tail -n 2 "$WORK/stdout")"
# The front face (z = 1.5) above the cylinder: red alone (diffuse and ambient red, no
# specular, no emission), and lit (the wall's grey start material would have every channel).
for p in "-1.2 2.7 1.5" "0 2.7 1.5" "1.2 2.7 1.5" "0 2.2 1.5"; do
  read -r r g b < <(pixel_at "$WORK/model.png" $p)
  [ "$r" -ge 40 ] && [ "$g" -eq 0 ] && [ "$b" -eq 0 ] || fail "box face at $p is $r $g $b, not lit red"
done
quit_app
no_gl_errors
[ ! -s "$WORK/stderr" ] || fail "standard error of --model box.glb: $(cat "$WORK/stderr")"

# The same box as a .gltf text whose buffer file is not there: refused by name, and where the
# box would stand the room is as at the first frame.
glb=$RUN/box.glb
json_length=$(od -An -tu4 -j12 -N4 "$glb" | tr -d ' ')
head -c $((20 + json_length)) "$glb" | tail -c "$json_length" |
  sed 's/"buffers":\[{/"buffers":[{"uri":"box.bin",/' >"$RUN/box.gltf"
grep -q '"uri":"box.bin"' "$RUN/box.gltf" || fail "the .gltf was not written: $(head -c 300 "$RUN/box.gltf")"
run --model box.gltf
keys r
shot_steady "$WORK/missing.png"
grep -qxF "Unable to read model box.gltf: the file it needs, box.bin, is missing or not a regular file." "$WORK/stderr" ||
  fail "no message for the missing buffer: $(cat "$WORK/stderr")"
for p in "-1.2 2.7 1.5" "0 2.7 1.5" "1.2 2.7 1.5" "0 2.2 1.5"; do
  [ "$(pixel_at "$WORK/missing.png" $p)" = "$(pixel_at "$GOLDEN_DIR/first.png" $p)" ] ||
    fail "where the box would be, at $p, the picture differs from the first frame"
done
quit_app
no_gl_errors
echo ok
