#!/usr/bin/env bash
# Builds in Release and runs every benchmark program (bench/bench_*.cpp), on a virtual X server
# when there is no display. Extra arguments go to each program (for instance
# --benchmark_filter=Sphere). llvmpipe fixes its thread count per process, so bench_frame runs
# with llvmpipe's default count (one a core) and with LP_NUM_THREADS=1, 2 (a two-core laptop)
# and 4; its frames after a key once per resolution, each from a fresh shader cache, and again
# with a warm one. Last, the web build in Chromium: its frame against a clear-only frame, and its frames
# per second against the textbook peer page, and its warm-up and view switches
# (LITSCENE_WEB_BENCH=0: not).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ -z "${DISPLAY:-}" ]; then
  # Start again on a virtual X server; the set-up and the build below then run there.
  exec xvfb-run -a -s "-noreset -screen 0 1280x1024x24 -nolisten tcp" "$0" "$@"
fi
"$root/tools/install_deps.sh"
export BUILD_DIR=${BUILD_DIR:-$root/build-release}
"$root/tools/build.sh" -DCMAKE_BUILD_TYPE=Release -DLITSCENE_BUILD_TESTS=OFF
# The frame and start-up benchmarks read the shader files and textures from the programs' folder.
cd "$BUILD_DIR/bin"
for b in "$BUILD_DIR"/bench/bin/bench_*; do
  name=$(basename "$b")
  if [ "$name" = bench_frame ]; then
    echo "== bench_frame, llvmpipe's default thread count"
    env -u LP_NUM_THREADS "$b" --benchmark_filter=-FrameAfterKey "$@"
    for threads in 1 2 4; do
      echo "== bench_frame with LP_NUM_THREADS=$threads"
      LP_NUM_THREADS=$threads "$b" --benchmark_filter=-FrameAfterKey "$@"
      # The frames after a key from a cold shader cache: each resolution in a process of its
      # own (each starts from a fresh cache folder), then the same with a cache a first run
      # filled (warm).
      for res in 4 80; do
        echo "== bench_frame FrameAfterKey, cold cache, LP_NUM_THREADS=$threads, resolution $res"
        LP_NUM_THREADS=$threads "$b" --benchmark_filter="FrameAfterKey/res:$res" "$@"
        warm=$(mktemp -d)
        LITSCENE_BENCH_SHADER_CACHE=$warm LP_NUM_THREADS=$threads "$b" --benchmark_filter="FrameAfterKey/res:$res" >/dev/null
        echo "== bench_frame FrameAfterKey, warm cache, LP_NUM_THREADS=$threads, resolution $res"
        LITSCENE_BENCH_SHADER_CACHE=$warm LP_NUM_THREADS=$threads "$b" --benchmark_filter="FrameAfterKey/res:$res" "$@"
        rm -rf "$warm"
      done
    done
  elif [ "$name" = bench_display ]; then
    echo "== bench_display"
    "$b" --benchmark_filter=-FrameAfterChoosingAView "$@"
    # The frames after a switch to each view, on two threads, each resolution from a fresh
    # shader cache of its own.
    for res in 4 80; do
      echo "== bench_display FrameAfterChoosingAView, cold cache, LP_NUM_THREADS=2, resolution $res"
      LP_NUM_THREADS=2 "$b" --benchmark_filter="FrameAfterChoosingAView/res:$res" "$@"
    done
  elif [ "$name" = bench_panel ]; then
    # The lighting panel's cost, shown against hidden, on the two-thread renderer.
    echo "== bench_panel with LP_NUM_THREADS=2"
    LP_NUM_THREADS=2 "$b" "$@"
  elif [ "$name" = bench_startup ]; then
    # Start-up against the bare window and the textbook peer's program, on two threads.
    echo "== bench_startup with LP_NUM_THREADS=2"
    LP_NUM_THREADS=2 "$b" "$@"
  elif [ "$name" = bench_frame_loop ]; then
    # Whether the real loop keeps 60 frames a second on the two-core laptop.
    echo "== bench_frame_loop with LP_NUM_THREADS=2"
    LP_NUM_THREADS=2 "$b" "$@"
  else
    echo "== $name"
    "$b" "$@"
  fi
done
# The browser's frame against a clear-only frame in the same page (the web build, Chromium).
if [ "${LITSCENE_WEB_BENCH:-1}" = 1 ]; then
  echo "== web frame time (Chromium, WebGL 2)"
  page=$("$root/tools/run_web.sh" --no-serve | tail -n 1)
  node "$root/bench/web/frame_time.mjs" "$page"
  echo "== web frames per second against the textbook peer page (Chromium, WebGL 2)"
  node "$root/bench/web/fps.mjs" "$page" "$BUILD_DIR"
  echo "== the same, uncapped (--disable-frame-rate-limit)"
  node "$root/bench/web/fps.mjs" "$page" "$BUILD_DIR" 4 uncapped
  echo "== web frames after a lighting key against the settled frame (fresh Chromium each time)"
  node "$root/bench/web/hitch.mjs" "$page"
  echo "== web warm-up and frames after a switch of the display's views (fresh Chromium each time)"
  node "$root/bench/web/views.mjs" "$page"
fi
