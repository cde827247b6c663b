#!/usr/bin/env bash
# Closed standard streams and special files in place of the input files: the program never
# blocks on them, refuses each special file (and each broken link) with its "cannot open"
# message, and ends with status 0 on Escape.
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"
e2e_workdir nonregular_inputs
start_xvfb

# launch PROGRAM DIR REDIRECTIONS...: starts PROGRAM in DIR with the given redirections
# (eval'd in the child), sets APP_PID and WIN and focuses the window.
launch() {
  local program=$1 dir=$2
  shift 2
  (cd "$dir" && eval "exec \"\$program\" $*") &
  APP_PID=$!
  APP_NAME=$(basename "$program")
  WIN=$(wait_for_window "$APP_PID" 30) || fail "no window with $*"
  x_call xdotool windowfocus --sync "$WIN" || fail "cannot focus the window"
}

# 1. Standard output and standard error closed, every file present: the banner would go
# into the X connection.
launch "$LITSCENE_BIN/litscene" "$LITSCENE_BIN" '>&-' '2>&-'
sleep 1
quit_app

# 2. Standard error closed where the shader files are missing: the diagnostics would. The
# program also looks beside itself, so a copy of it runs from a folder of its own.
empty=$WORK/empty
mkdir -p "$empty" "$WORK/lonely/bin"
cp "$LITSCENE_BIN/litscene" "$WORK/lonely/bin/"
launch "$WORK/lonely/bin/litscene" "$empty" '>"$WORK/stdout"' '2>&-'
sleep 1
quit_app
grep -qxF "Press ESCAPE to exit." "$WORK/stdout" || fail "no key list on standard output"

# 3. Standard input closed, and FIFOs, devices, a folder and broken links for the input files.
special=$WORK/special
mkdir -p "$special"
cp "$LITSCENE_BIN"/*.bmp "$special"/
rm -f "$special"/{BrickWallTexture,KalachakraSera,RoughWood}.bmp
mkfifo "$special/LumaKit.glsl" "$special/BrickWallTexture.bmp"
ln -s /dev/zero "$special/MyShadersDemo.glsl"
ln -s /dev/urandom "$special/KalachakraSera.bmp"
mkdir "$special/RoughWood.bmp"
# Links that lead nowhere are files that cannot be opened, not a reason to use the build's copy.
rm -f "$special"/{earth_clouds,jupitermap}.bmp
ln -s "$special/gone.bmp" "$special/earth_clouds.bmp"
ln -s jupitermap.bmp "$special/jupitermap.bmp"
launch "$LITSCENE_BIN/litscene" "$special" '<&-' '>"$WORK/stdout"' '2>"$WORK/stderr"'
sleep 1
quit_app
for f in LumaKit.glsl MyShadersDemo.glsl; do
  grep -qxF "GlShaderMgr::LoadShaderSource: Failed to open shader source file $f." "$WORK/stderr" ||
    fail "no message for the special $f"
done
for f in BrickWallTexture.bmp KalachakraSera.bmp RoughWood.bmp earth_clouds.bmp jupitermap.bmp; do
  grep -qxF "Unable to open file: $f" "$WORK/stderr" || fail "no message for the special $f"
done
grep -qxF "Press ESCAPE to exit." "$WORK/stdout" || fail "no key list on standard output"
echo ok
