#!/usr/bin/env bash
# Fresh machine to test report: installs the packages, builds, starts a virtual X server
# when there is no display, and runs every test with ctest.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install_deps.sh"
"$root/tools/build.sh"

cd "${BUILD_DIR:-$root/build}"
if [ -z "${DISPLAY:-}" ]; then
  echo "No display: running the tests on a virtual X server (Xvfb)"
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
    ctest --output-on-failure -j"$(nproc)" "$@"
fi
exec ctest --output-on-failure -j"$(nproc)" "$@"
