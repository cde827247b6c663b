#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing litscene need.
# Uses apt-get directly when run as root, sudo otherwise; names the packages when neither works.
#   --web   also what the web build and its browser tests need: Emscripten, Chromium, Node
#           and npm, then the npm packages of tests/web (npm ci, from its package-lock.json)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
web=0
[ "${1:-}" = --web ] && web=1

packages=(
  cmake g++ make pkg-config dpkg-dev
  libglfw3-dev libglew-dev libgl1-mesa-dri libgl-dev
  libimgui-dev libgtest-dev libgmock-dev libbenchmark-dev libstb-dev
  xvfb xauth xdotool x11-utils imagemagick lintian man-db
)
# The sanitizer and fuzzing build needs clang and its runtime.
if [ "${LITSCENE_WITH_CLANG:-0}" = 1 ]; then
  packages+=(clang-14 libclang-rt-14-dev)
fi

if [ $web = 1 ]; then
  packages+=(emscripten chromium nodejs python3)
  # npm comes with some Node builds; Debian's own Node needs the npm package beside it.
  command -v npm >/dev/null 2>&1 || packages+=(npm)
fi

# The npm packages of the browser tests, once the packages above are there.
npm_packages() {
  [ $web = 1 ] || return 0
  local dir=$root/tests/web
  if [ ! -f "$dir/node_modules/.package-lock.json" ] ||
     [ "$dir/package-lock.json" -nt "$dir/node_modules/.package-lock.json" ]; then
    (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error)
  fi
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  npm_packages
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  run=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  run=(sudo)
else
  echo "litscene needs these Debian packages, which are not installed:" >&2
  echo "  ${missing[*]}" >&2
  echo "Install them as root: apt-get install ${missing[*]}" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
"${run[@]}" apt-get update -qq
"${run[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
npm_packages
