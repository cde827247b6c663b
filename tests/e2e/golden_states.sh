# The states kept as ground-truth pictures in golden/: name, program, keys pressed after the
# animation is frozen with R, and the keys the animation mask is made with.
# Each picture NAME.png is compared outside mask_NAME.png (white: the floor's own pixels and
# the changing pixels at its edge, FloorMask.h), within GOLDEN_MAX per channel and GOLDEN_MEAN
# on average.
GOLDEN_STATES=(
  "first litscene - -"
  "first_mip litscene_mip - -"
  "wireframe litscene w W"
  "hidden litscene q Q"
)
# Here the pictures come back exactly (max 0, mean 0) with 0, 1, 2 and 8 llvmpipe threads.
# What may differ elsewhere is the rounding of the lit colours: Mesa's other software
# rasterizer (GALLIUM_DRIVER=softpipe, measured) gives the first frame within max 1, mean
# 0.021 (22,693 pixels one step off). The limits leave room for that, and stay far below
# real faults, which softpipe's own shortcuts show: other mipmap filtering max 23 mean 0.10,
# other line rasterization max 255 mean 14.6, a missing edge of the wall max 230 mean 0.20.
GOLDEN_MAX=3
GOLDEN_MEAN=0.05

# take_golden_state PROGRAM KEYS OUT.png: the program's picture in that state, frozen.
take_golden_state() {
  local program=$1 state_keys=$2 out=$3
  start_app "$program"
  wait_until_drawn
  keys r
  [ "$state_keys" = - ] || keys $state_keys
  shot_steady "$out"
  quit_app
  no_gl_errors
}

# mask_tool PROGRAM: the in-process mask maker built like that program.
mask_tool() {
  if [ "$1" = litscene_mip ]; then echo "$E2E_TOOLS/golden_mask_mip"; else echo "$E2E_TOOLS/golden_mask"; fi
}
