#!/usr/bin/env bash
# Builds in Release and runs every benchmark program (bench/bench_*.cpp), on a virtual X server
# when there is no display. Extra arguments go to each program (for instance
# --benchmark_filter=Sphere).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ -z "${DISPLAY:-}" ]; then
  # Start again on a virtual X server; the set-up and the build below then run there.
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" "$@"
fi
"$root/tools/install_deps.sh"
export BUILD_DIR=${BUILD_DIR:-$root/build-release}
"$root/tools/build.sh" -DCMAKE_BUILD_TYPE=Release -DLITSCENE_BUILD_TESTS=OFF
# The frame and start-up benchmarks read the shader files and textures from the programs' folder.
cd "$BUILD_DIR/bin"
for b in "$BUILD_DIR"/bench/bin/bench_*; do
  echo "== $(basename "$b")"
  "$b" "$@"
done
# A two-core laptop without a GPU: llvmpipe with two rendering threads.
echo "== bench_frame with LP_NUM_THREADS=2"
LP_NUM_THREADS=2 "$BUILD_DIR/bench/bin/bench_frame" "$@"
echo "== bench_frame_loop with LP_NUM_THREADS=2"
LP_NUM_THREADS=2 "$BUILD_DIR/bench/bin/bench_frame_loop" "$@"
