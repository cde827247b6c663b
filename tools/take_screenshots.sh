#!/usr/bin/env bash
# Takes the README's pictures from the real programs on a virtual X server and writes them
# to docs/: the first frame, wireframe, all lights off, the lighting panel, and litscene beside litscene_mip
# seen from farther away (where the textures are minified).
#   tools/take_screenshots.sh [BUILD_DIR]      (default: build; build it first)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export LITSCENE_BIN=$(cd "${1:-$root/build}/bin" && pwd)
export LITSCENE_SOURCE=$root
source "$root/tests/e2e/xvfb.sh"
e2e_workdir screenshots
start_xvfb
docs=$root/docs
mkdir -p "$docs"

# picture PROGRAM OUT.png KEYS...: the program's window after the keys.
picture() {
  local program=$1 out=$2
  shift 2
  start_app "$program"
  wait_until_drawn
  [ $# -eq 0 ] || keys "$@"
  shot "$out"
  quit_app
}

picture litscene "$docs/first_frame.png"
picture litscene "$docs/wireframe.png" w
picture litscene "$docs/lights_off.png" 1 2 3 4

# The lighting panel (F1) with the spot light's section opened by a click on its header; the
# pointer then leaves the panel, so that nothing on it is highlighted.
start_app litscene
wait_until_drawn
keys F1
sleep 1
xdotool mousemove --window "$WIN" 90 303 click 1
sleep 0.5
xdotool mousemove --window "$WIN" 780 580
sleep 1.5
shot "$docs/panel.png"
quit_app

# Farther away, frozen; the two programs side by side, cropped to the scene and shown at
# twice the size without smoothing so that single pixels can be told apart.
far() {
  start_app "$1"
  wait_until_drawn
  keys r
  repeat_key 100 End
  repeat_key 20 Up
  shot "$2"
  quit_app
}
far litscene "$WORK/far.png"
far litscene_mip "$WORK/far_mip.png"
crop() { convert "$1" -crop 240x210+280+218 +repage -filter point -resize 200% "$2"; }
crop "$WORK/far.png" "$WORK/far_crop.png"
crop "$WORK/far_mip.png" "$WORK/far_mip_crop.png"
convert "$WORK/far_crop.png" "$WORK/far_mip_crop.png" -bordercolor white -border 2 +append \
        "$docs/mipmaps_side_by_side.png"
echo "wrote docs/first_frame.png docs/wireframe.png docs/lights_off.png docs/panel.png docs/mipmaps_side_by_side.png"
