#!/usr/bin/env bash
# Started where its files are missing or broken, the program reports each problem, keeps
# running with what it has, and still ends with status 0 on Escape.
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"
e2e_workdir missing_files
start_xvfb
textures=(BrickWallTexture.bmp KalachakraSera.bmp RoughWood.bmp earth_clouds.bmp jupitermap.bmp
          marble-background.bmp 631pxGreenStar_1.bmp)

# 1. An empty folder: both shader files and all seven images are missing. The program also
# looks beside itself and in ../share/litscene, so a copy of it runs from a folder of its own.
empty=$WORK/empty
mkdir -p "$empty" "$WORK/lonely/bin"
cp "$LITSCENE_BIN/litscene" "$WORK/lonely/bin/"
LITSCENE_BIN=$WORK/lonely/bin start_app litscene "$empty"
sleep 2
kill -0 "$APP_PID" 2>/dev/null || fail "the program ended without its files"
shot "$WORK/empty.png"
quit_app
for f in LumaKit.glsl MyShadersDemo.glsl; do
  grep -qxF "GlShaderMgr::LoadShaderSource: Failed to open shader source file $f." "$WORK/stderr" ||
    fail "no message for the missing $f"
done
for f in "${textures[@]}"; do
  grep -qxF "Unable to open file: $f" "$WORK/stderr" || fail "no message for the missing $f"
done
grep -qxF "Press ESCAPE to exit." "$WORK/stdout" || fail "no key list"
cp "$WORK/stdout" "$WORK/empty.stdout"; cp "$WORK/stderr" "$WORK/empty.stderr"

# 2. Everything present but the brick texture, which is no BMP file: its message, the wall
# black where its texture applies, everything else as usual.
broken=$WORK/broken
mkdir -p "$broken"
cp "$LITSCENE_BIN"/*.glsl "$broken"/
for f in "${textures[@]}"; do cp "$LITSCENE_BIN/$f" "$broken/"; done
printf 'this is no bitmap\n' >"$broken/BrickWallTexture.bmp"

start_app litscene "$broken"
wait_until_drawn
keys r
shot "$WORK/broken.png"
quit_app
no_gl_errors
grep -qxF "Not a valid 24-bit, BI_RGB, bitmap file: BrickWallTexture.bmp." "$WORK/stderr" ||
  fail "no message for the broken BrickWallTexture.bmp"
[ "$(grep -c . "$WORK/stderr")" -eq 1 ] || fail "other messages: $(cat "$WORK/stderr")"
expect_markers "$WORK/broken.png" 0 0.25 0
# Bare wall seen above and beside the objects.
for p in "-4.5 4.5" "0 4.5" "4.5 4.5" "-4.5 0.5" "4.5 0.5"; do
  read -r x y <<<"$p"
  read -r col row _ < <(e2e_tool predict 0 0.25 0 800 600 "$x" "$y" -5)
  ! marker_covers "$col" "$row" || continue  # a light's ball in front of the wall there
  e2e_tool near "$WORK/broken.png" "$col" "$row" 0 0 0 0 || fail "the wall is not black at ($x, $y)"
done

# The same picture as the complete set of files everywhere but on the wall.
start_app litscene "$LITSCENE_BIN"
wait_until_drawn
keys r
shot "$WORK/complete.png"
quit_app
[ "$(e2e_tool compare "$WORK/broken.png" "$WORK/complete.png" "$GOLDEN_DIR/mask_wall.png" |
  awk '{print $2}')" -eq 0 ] || fail "pictures differ away from the wall and the floor"
echo ok
