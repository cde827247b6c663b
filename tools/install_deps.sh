#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing litscene need.
# Uses apt-get directly when run as root, sudo otherwise; names the packages when neither works.
#   --web   also what the web build and its browser tests need: Emscripten, Chromium, Node
#           and npm, the npm packages of tests/web and web (npm ci, from their package-lock.json), and
#           the Dear ImGui sources for the browser's panel (below)
# The browser's panel is compiled from Debian's source package of the libimgui-dev the desktop
# links, the same version: `apt-get source` unpacks it into LITSCENE_IMGUI_SOURCE_DIR (by
# default build-web/imgui-src, where the web build looks for it). When the machine's apt has
# no source entries, a deb-src entry for the machine's own Debian suites is added first
# (/etc/apt/sources.list.d/litscene-deb-src.sources or .list, the same URIs and components).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
web=0
[ "${1:-}" = --web ] && web=1
imgui_dir=${LITSCENE_IMGUI_SOURCE_DIR:-$root/build-web/imgui-src}

packages=(
  cmake g++ make pkg-config dpkg-dev
  libglfw3-dev libglew-dev libgl1-mesa-dri libgl-dev
  libimgui-dev libgtest-dev libgmock-dev libbenchmark-dev libstb-dev libtinyobjloader-dev libtinygltf-dev
  nlohmann-json3-dev
  xvfb xauth xdotool x11-utils imagemagick lintian man-db
)
# The sanitizer and fuzzing build needs clang and its runtime.
if [ "${LITSCENE_WITH_CLANG:-0}" = 1 ]; then
  packages+=(clang-14 libclang-rt-14-dev)
fi

if [ $web = 1 ]; then
  packages+=(emscripten chromium nodejs python3 zopfli)
  # npm comes with some Node builds; Debian's own Node needs the npm package beside it.
  command -v npm >/dev/null 2>&1 || packages+=(npm)
fi

if [ "$(id -u)" -eq 0 ]; then
  run=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  run=(sudo)
else
  run=(cannot)
fi
export DEBIAN_FRONTEND=noninteractive

# The npm packages of the browser tests and of the page's shader editor (CodeMirror, and
# esbuild that bundles it), once the packages above are there.
npm_packages() {
  local dir
  for dir in "$root/tests/web" "$root/web"; do
    if [ ! -f "$dir/node_modules/.package-lock.json" ] ||
       [ "$dir/package-lock.json" -nt "$dir/node_modules/.package-lock.json" ]; then
      (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error)
    fi
  done
}

# deb-src entries for the suites of the machine's Debian release (bookworm, bookworm-updates,
# bookworm-security, ...), copied from its deb entries, deb822 and one-line alike.
source_entries() {
  local codename format=$1 file
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  [ -n "$codename" ] || return 0
  if [ "$format" = deb822 ]; then
    for file in /etc/apt/sources.list.d/*.sources; do
      [ -f "$file" ] && [ "${file##*/}" != litscene-deb-src.sources ] || continue
      # A stanza is a paragraph; a line starting with a blank continues the field before it.
      awk -v codename="$codename" '
        function flush(   i, n, key, types, suites, off, kept, out) {
          if (count == 0) return
          for (i = 1; i <= count; ++i) {
            key = tolower(keys[i])
            if (key == "types") types = " " values[i] " "
            if (key == "suites") suites = values[i]
            if (key == "enabled" && values[i] ~ /^[[:space:]]*no[[:space:]]*$/) off = 1
          }
          count = 0
          # Stanzas that are off, not deb, or that have their deb-src already are left alone.
          if (off || types !~ /[[:space:]]deb[[:space:]]/ || types ~ /[[:space:]]deb-src[[:space:]]/) return
          n = split(suites, list, /[[:space:]]+/)
          for (i = 1; i <= n; ++i)
            if (list[i] == codename || index(list[i], codename "-") == 1) kept = kept " " list[i]
          if (kept == "") return
          out = "Types: deb-src\nSuites:" kept
          for (i = 1; i <= saved; ++i) out = out "\n" lines[i]
          printf "%s%s\n", (printed++ ? "\n" : ""), out
        }
        /^#/ { next }
        /^[[:space:]]*$/ { flush(); saved = 0; next }
        /^[[:space:]]/ { values[count] = values[count] "\n" $0
                         if (keep) lines[saved] = lines[saved] "\n" $0; next }
        {
          key = substr($0, 1, index($0, ":") - 1); value = substr($0, index($0, ":") + 1)
          keys[++count] = key; values[count] = value
          lower = tolower(key)
          keep = lower != "types" && lower != "suites" && lower != "enabled"
          if (keep) lines[++saved] = $0
        }
        END { flush() }' "$file"
    done
  else
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
      [ -f "$file" ] && [ "${file##*/}" != litscene-deb-src.list ] || continue
      # deb [options] URI SUITE COMPONENTS...
      awk -v codename="$codename" '
        $1 == "deb" {
          suite = $3; if ($2 ~ /^\[/) { for (i = 2; i <= NF && $i !~ /\]$/; ++i); suite = $(i + 2) }
          if (suite == codename || index(suite, codename "-") == 1) { sub(/^deb/, "deb-src"); print }
        }' "$file"
    done
  fi
}

has_imgui_source() { apt-cache showsrc imgui 2>/dev/null | grep -q '^Package: imgui$'; }

add_source_entries() {
  has_imgui_source && return 0
  if [ "${run[*]}" = cannot ]; then
    echo "The browser's panel needs the source package imgui, and apt has no deb-src entry" >&2
    echo "for it. As root, add one for your Debian suite and run: apt-get update" >&2
    exit 1
  fi
  local format entries
  for format in deb822 one-line; do
    entries=$(source_entries $format)
    [ -n "$entries" ] || continue
    local name=litscene-deb-src.sources
    [ $format = deb822 ] || name=litscene-deb-src.list
    printf '# Added by litscene tools/install_deps.sh: the Dear ImGui sources of its web build.\n%s\n' \
      "$entries" | "${run[@]}" tee "/etc/apt/sources.list.d/$name" >/dev/null
  done
  "${run[@]}" apt-get update -qq
  if ! has_imgui_source; then
    echo "apt-get finds no source package imgui, also after adding deb-src entries for" >&2
    echo "this machine's Debian suites (/etc/apt/sources.list.d/litscene-deb-src.*)." >&2
    exit 1
  fi
}

# Debian's imgui source package at the version of the installed libimgui-dev, unpacked with
# Debian's patches applied; kept until libimgui-dev changes.
imgui_sources() {
  local version stamp=$imgui_dir/.debian-version
  version=$(dpkg-query -W -f='${source:Version}' libimgui-dev)
  [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$version" ] && [ -f "$imgui_dir/imgui.h" ] && return 0
  add_source_entries
  mkdir -p "$(dirname "$imgui_dir")"
  local work
  work=$(mktemp -d "$(dirname "$imgui_dir")/.imgui-fetch.XXXXXX")
  # As root, apt downloads as root: the folder may be closed to apt's own user.
  local sandbox=()
  [ "$(id -u)" -eq 0 ] && sandbox=(-o APT::Sandbox::User=root)
  if ! (cd "$work" && apt-get source -qq "${sandbox[@]}" "imgui=$version" >&2); then
    rm -rf "$work"
    echo "apt-get source imgui=$version failed: the web build needs the sources of the" >&2
    echo "installed libimgui-dev." >&2
    exit 1
  fi
  local unpacked
  unpacked=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'imgui-*' | head -n 1)
  [ -n "$unpacked" ] && [ -f "$unpacked/imgui.h" ] || {
    rm -rf "$work"
    echo "apt-get source imgui=$version left no imgui.h" >&2
    exit 1
  }
  printf '%s\n' "$version" > "$unpacked/.debian-version"
  rm -rf "$imgui_dir"
  mv "$unpacked" "$imgui_dir"
  rm -rf "$work"
  echo "Dear ImGui $version sources (Debian source package imgui) in $imgui_dir" >&2
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "${run[*]}" = cannot ]; then
    echo "litscene needs these Debian packages, which are not installed:" >&2
    echo "  ${missing[*]}" >&2
    echo "Install them as root: apt-get install ${missing[*]}" >&2
    exit 1
  fi
  "${run[@]}" apt-get update -qq
  "${run[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
if [ $web = 1 ]; then
  npm_packages
  imgui_sources
fi
