#!/usr/bin/env bash
# The browser tests' set-up: checks the toolchain, then builds the page.
#   build_page.sh DESKTOP_BUILD WEB_BUILD
# A missing tool fails here, naming it, so that the browser tests fail rather than pass by
# being skipped.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
missing=()
for tool in emcc emcmake node python3; do
  command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
done
command -v chromium >/dev/null 2>&1 || command -v chromium-browser >/dev/null 2>&1 ||
  missing+=(chromium)
[ -d "$here/node_modules/playwright-core" ] || missing+=("playwright-core (npm ci in tests/web)")
[ -x "$root/web/node_modules/.bin/esbuild" ] || missing+=("esbuild and CodeMirror (npm ci in web)")
# playwright-core needs Node 20 or later (Debian 12's own nodejs is 18).
if command -v node >/dev/null 2>&1; then
  major=$(node -p 'process.versions.node.split(".")[0]')
  [ "$major" -ge 20 ] || missing+=("Node 20 or later (this is $(node --version))")
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "FAIL: the web tests need ${missing[*]}: run ./tools/install_deps.sh --web," \
       "or configure with -DLITSCENE_WEB_TESTS=OFF to leave them out on purpose." >&2
  exit 1
fi
out=$(LITSCENE_SKIP_DEPS=1 BUILD_DIR=$1 WEB_BUILD_DIR=$2 "$root/tools/run_web.sh" --no-serve)
page=$(printf '%s\n' "$out" | tail -n 1)
for file in index.html page.js editor.js litscene_files.js litscene_files.data litscene.js litscene.wasm litscene_mip.js litscene_mip.wasm \
            litscene_model_worker.js litscene_model_worker.wasm; do
  [ -s "$page/$file" ] || { echo "FAIL: the build left no $page/$file" >&2; exit 1; }
done
echo "ok: page built in $page"
