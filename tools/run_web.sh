#!/usr/bin/env bash
# The demo in a web browser: installs what the web build needs, builds litscene and
# litscene_mip for WebGL 2 with Emscripten into build-web/, and serves the page on
# http://127.0.0.1:8080 (index.html starts litscene, index.html?mip litscene_mip).
#   ./tools/run_web.sh --no-serve   only builds; the last line printed is the page's folder
# BUILD_DIR (default build) is the desktop build that paints the textures; WEB_BUILD_DIR
# (default build-web) the web build; PORT (default 8080) the port served;
# LITSCENE_IMGUI_SOURCE_DIR (default build-web/imgui-src) the Dear ImGui sources.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
serve=1
[ "${1:-}" = --no-serve ] && serve=0

[ "${LITSCENE_SKIP_DEPS:-0}" = 1 ] || "$root/tools/install_deps.sh" --web >&2
desktop=${BUILD_DIR:-$root/build}
web=${WEB_BUILD_DIR:-$root/build-web}

# The textures are painted by the desktop build's generator (a native program).
[ -f "$desktop/CMakeCache.txt" ] || cmake -S "$root" -B "$desktop" >/dev/null
cmake --build "$desktop" --target textures -j"$(nproc)" >&2
# And the programs' icon, the page's too.
cmake --build "$desktop" --target packaging_files -j"$(nproc)" >&2

# Emscripten's JS optimizer loads Debian's acorn from here; its prebuilt system-library
# cache stays as installed (EM_CACHE unset).
export NODE_PATH=/usr/share/nodejs
unset EM_CACHE
# The lighting panel's Dear ImGui sources: where tools/install_deps.sh --web put them.
imgui=()
[ -n "${LITSCENE_IMGUI_SOURCE_DIR:-}" ] && imgui=(-DLITSCENE_IMGUI_SOURCE_DIR="$LITSCENE_IMGUI_SOURCE_DIR")
emcmake cmake -S "$root" -B "$web" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE=-O2 \
  -DLITSCENE_WEB_DATA_DIR="$desktop/bin" -DLITSCENE_WEB_ICON="$desktop/packaging/icon_64.png" \
  "${imgui[@]}" >/dev/null
cmake --build "$web" -j"$(nproc)" >&2

page=$web/page
if [ $serve = 0 ]; then
  echo "$page"
  exit 0
fi
port=${PORT:-8080}
echo "Serving the demo on http://127.0.0.1:$port/ (index.html?mip for litscene_mip); Ctrl+C stops." >&2
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$page"
