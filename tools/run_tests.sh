#!/usr/bin/env bash
# Fresh machine to test report: installs the packages, builds, starts a virtual X server
# when there is no display, and runs every test with ctest.
#   ./tools/run_tests.sh              the normal build (build/)
#   ./tools/run_tests.sh --sanitize   a clang build with AddressSanitizer, UndefinedBehavior-
#                                     Sanitizer and LeakSanitizer (build-asan/)
# Further arguments go to ctest (for instance -R BmpImage).
# The normal build also builds the web page and tests it in Chromium (tools/install_deps.sh
# --web installs Emscripten, Chromium and the npm packages); LITSCENE_WEB_TESTS=0 leaves
# those tests out on purpose. The sanitizer build leaves them out: the page does not change.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

sanitize=0
if [ "${1:-}" = --sanitize ]; then
  sanitize=1
  shift
fi

if [ $sanitize = 1 ]; then
  LITSCENE_WITH_CLANG=1 "$root/tools/install_deps.sh"
  export BUILD_DIR=${BUILD_DIR:-$root/build-asan}
  CC=clang-14 CXX=clang++-14 "$root/tools/build.sh" \
    -DLITSCENE_SANITIZE=ON -DLITSCENE_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DLITSCENE_WEB_TESTS=OFF
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  export LSAN_OPTIONS=suppressions=$root/tools/lsan.supp:print_suppressions=0
  # Mesa unloads its driver when the context goes away, which leaves its own leaks without a
  # module name; keeping the driver loaded lets the suppressions (Mesa, LLVM, X only) match.
  driver=$(ls /usr/lib/*/dri/swrast_dri.so 2>/dev/null | head -n 1)
  [ -n "$driver" ] && export LD_PRELOAD=$driver
elif [ "${LITSCENE_WEB_TESTS:-1}" = 0 ]; then
  "$root/tools/install_deps.sh"
  "$root/tools/build.sh" -DLITSCENE_WEB_TESTS=OFF
else
  "$root/tools/install_deps.sh" --web
  "$root/tools/build.sh" -DLITSCENE_WEB_TESTS=ON
fi

# Many GL tests run side by side, each with its own llvmpipe context: two rendering threads
# each (the pictures do not depend on the count) keep the machine from drowning in threads.
export LP_NUM_THREADS=${LP_NUM_THREADS:-2}
jobs=$(nproc)
# Instrumented programs are slower and larger: half as many at once.
[ $sanitize = 1 ] && jobs=$(( (jobs + 1) / 2 ))

cd "${BUILD_DIR:-$root/build}"
if [ -z "${DISPLAY:-}" ]; then
  echo "No display: running the tests on a virtual X server (Xvfb)"
  exec xvfb-run -a -s "-noreset -screen 0 1280x1024x24 -nolisten tcp" \
    ctest --output-on-failure -j"$jobs" "$@"
fi
exec ctest --output-on-failure -j"$jobs" "$@"
