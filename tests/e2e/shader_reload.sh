#!/usr/bin/env bash
# F5 with real key events: a broken shader file keeps the running programs (the picture stays
# the same, pixel for pixel) and prints the error at its file line; a changed file changes
# the picture, and the success line names the files read; a program started with a broken
# file and mended with F5 draws the ground-truth first frame. The program runs on copies of
# its files in a folder of its own.
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"
source "$(dirname "$0")/golden_states.sh"
e2e_workdir shader_reload
start_xvfb
run_folder
run=$RUN runp=$RUNP
demo=$run/MyShadersDemo.glsl
# The success line names both files with their folders, as the program sees them.
binp=$(cd "$LITSCENE_BIN" && pwd -P)
reloaded="Shader programs reloaded from $runp/LumaKit.glsl and $runp/MyShadersDemo.glsl."

# wait_for_line FILE LINE: up to 20 s for LINE to appear in FILE (the reload compiles).
wait_for_line() {
  for _ in $(seq 200); do
    grep -qxF "$2" "$1" && return 0
    sleep 0.1
  done
  fail "no line \"$2\" in $1: $(tail -n 5 "$1")"
}

start_app litscene "$run"
wait_until_drawn
keys r  # the floor stands still, so that two pictures can be the same
shot "$WORK/before.png"

# 1. An error on a known line of the vertex shader.
line=$(grep -nxF '    gl_Position = projectionMatrix * eyePos;' "$demo" | cut -d: -f1)
[ -n "$line" ] || fail "the vertex shader line to break is not in MyShadersDemo.glsl"
sed -i "${line}s/.*/    undeclaredThing = 1.0;/" "$demo"
keys F5
wait_for_line "$WORK/stderr" "Shader reload failed: still drawing with the programs that were running."
grep -qxF "MyShadersDemo.glsl:$line: error: \`undeclaredThing' undeclared" "$WORK/stderr" ||
  fail "no error at MyShadersDemo.glsl:$line: $(cat "$WORK/stderr")"
shot "$WORK/broken.png"
read -r _ max _ _ _ differing < <(e2e_tool compare "$WORK/before.png" "$WORK/broken.png")
[ "$differing" -eq 0 ] || fail "the picture changed after the failed reload: max $max, $differing pixels"

# 2. The file mended, with the fragment colour's channels swapped: marker 1, which glows in
# its light's colour (178 178 51), shows it reversed, within 2 (rounding through float).
cp "$LITSCENE_BIN/MyShadersDemo.glsl" "$demo"
sed -i 's/    fragmentColor = vec4(primaryColor + specularColor, 1.0);/    fragmentColor = vec4((primaryColor + specularColor).bgr, 1.0);/' "$demo"
keys F5
wait_for_line "$WORK/stdout" "$reloaded"
# llvmpipe compiles the new programs at their first draw, which may take a while when its
# shader cache is cold: wait for the frame that shows them.
read -r col row _ < <(e2e_tool predict 0 0.25 0 800 600 0 7 0)
for _ in $(seq 200); do
  shot "$WORK/changed.png"
  e2e_tool near "$WORK/changed.png" "$col" "$row" 51 178 178 2 >/dev/null && break
  sleep 0.1
done
e2e_tool near "$WORK/changed.png" "$col" "$row" 51 178 178 2 ||
  fail "marker 1 is not in its reversed colour at ($col, $row)"
# With the working folder's LumaKit.glsl renamed, F5 reads the build's copy, and says so.
mv "$run/LumaKit.glsl" "$run/LumaKit.glsl.away"
keys F5
wait_for_line "$WORK/stdout" "Shader programs reloaded from $binp/LumaKit.glsl and $runp/MyShadersDemo.glsl."
mv "$run/LumaKit.glsl.away" "$run/LumaKit.glsl"
quit_app
no_gl_errors

# 3. Started with the broken file, nothing can be drawn (and registering the programs that
# failed raises GL errors at start, as ever). Mended and reloaded, the lights and settings
# that set-up kept reach the new programs: the first frame as the ground truth has it.
cp "$LITSCENE_BIN/MyShadersDemo.glsl" "$demo"
sed -i "${line}s/.*/    undeclaredThing = 1.0;/" "$demo"
start_app litscene "$run"
sleep 1
cp "$LITSCENE_BIN/MyShadersDemo.glsl" "$demo"
keys F5
wait_for_line "$WORK/stdout" "$reloaded"
wait_until_drawn
keys r
shot "$WORK/mended.png"
quit_app
sed -n '/^Shader programs reloaded from /,$p' "$WORK/stdout" | grep -q "OpenGL ERROR" &&
  fail "GL errors after the reload: $(cat "$WORK/stdout")"
result=$(e2e_tool within "$WORK/mended.png" "$GOLDEN_DIR/first.png" "$GOLDEN_DIR/mask_first.png" \
  "$GOLDEN_MAX" "$GOLDEN_MEAN") || fail "the mended program's picture is not the first frame: $result"
echo ok
