#!/usr/bin/env bash
# Fresh machine to running demo: installs the packages, builds, and starts litscene from
# the folder that holds its shader files and textures. Pass "mip" to start litscene_mip.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install_deps.sh"
"$root/tools/build.sh"
program=litscene
[ "${1:-}" = mip ] && program=litscene_mip
cd "${BUILD_DIR:-$root/build}/bin"
exec "./$program"
