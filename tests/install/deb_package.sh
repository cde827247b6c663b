#!/usr/bin/env bash
# cpack -G DEB makes litscene_<version>_<arch>.deb: its control fields, its dependencies
# (found by dpkg-shlibdeps, plus the Mesa drivers), its exact file list, programs free of
# build-tree run paths, manual pages as Debian wants them, and no error from lintian.
set -euo pipefail
source "$(dirname "$0")/../e2e/xvfb.sh"
e2e_workdir install_deb_package
"$CPACK_COMMAND" -G DEB --config "$LITSCENE_BUILD/CPackConfig.cmake" -B "$WORK" >"$WORK/cpack.log" 2>&1 ||
  fail "cpack failed: $(tail -n 20 "$WORK/cpack.log")"
arch=$(dpkg --print-architecture)
deb=$WORK/litscene_${LITSCENE_VERSION}_$arch.deb
[ -f "$deb" ] || fail "no $deb: $(ls "$WORK")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = litscene ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$LITSCENE_VERSION" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
[ "$(field Maintainer)" = "litscene developers <litscene@example.org>" ] || fail "Maintainer: $(field Maintainer)"
description=$(field Description)
[ "$(head -n 1 <<<"$description")" = "Per-fragment Phong lighting demo on OpenGL 3.3" ] ||
  fail "Description's summary: $(head -n 1 <<<"$description")"
for word in keyboard mouse "lighting panel" litscene_mip; do
  grep -q "$word" <<<"$description" || fail "the Description does not mention $word"
done

# Depends: package names without their version constraints, one per line.
depends=$(field Depends | tr ',' '\n' | sed 's/(.*)//; s/ //g' | sort)
for want in libc6 libgl1-mesa-dri libglew2.2 libglfw3 libglx0 libopengl0 libstdc++6; do
  grep -qx "$want" <<<"$depends" || fail "Depends lacks $want: $(field Depends)"
done

expected=$(cat <<'LIST'
./usr/bin/litscene
./usr/bin/litscene_mip
./usr/share/applications/litscene.desktop
./usr/share/applications/litscene_mip.desktop
./usr/share/doc/litscene/README.md
./usr/share/doc/litscene/changelog.gz
./usr/share/doc/litscene/copyright
./usr/share/doc/litscene/docs/PERFORMANCE.md
./usr/share/doc/litscene/docs/first_frame.png
./usr/share/doc/litscene/docs/lights_off.png
./usr/share/doc/litscene/docs/mipmaps_side_by_side.png
./usr/share/doc/litscene/docs/panel.png
./usr/share/doc/litscene/docs/wireframe.png
./usr/share/icons/hicolor/128x128/apps/litscene.png
./usr/share/icons/hicolor/48x48/apps/litscene.png
./usr/share/icons/hicolor/64x64/apps/litscene.png
./usr/share/litscene/631pxGreenStar_1.bmp
./usr/share/litscene/BrickWallTexture.bmp
./usr/share/litscene/KalachakraSera.bmp
./usr/share/litscene/LumaKit.glsl
./usr/share/litscene/MyShadersDemo.glsl
./usr/share/litscene/RoughWood.bmp
./usr/share/litscene/earth_clouds.bmp
./usr/share/litscene/jupitermap.bmp
./usr/share/litscene/marble-background.bmp
./usr/share/man/man6/litscene.6.gz
./usr/share/man/man6/litscene_mip.6.gz
LIST
)
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | LC_ALL=C sort)
[ "$files" = "$(LC_ALL=C sort <<<"$expected")" ] || fail "file list differs: $(diff <(echo "$expected") <(echo "$files"))"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ && $6 ~ /^.\/usr\/bin\// && $1 != "-rwxr-xr-x" {exit 1}' || fail "programs not executable"

# litscene_mip's manual page is a link to litscene's, not a copy.
dpkg-deb -c "$deb" | grep -qE '^l.* \./usr/share/man/man6/litscene_mip\.6\.gz -> litscene\.6\.gz$' ||
  fail "litscene_mip.6.gz is not a link to litscene.6.gz: $(dpkg-deb -c "$deb" | grep man6)"
lintian --fail-on error,warning "$deb" >"$WORK/lintian.log" 2>&1 || fail "lintian: $(cat "$WORK/lintian.log")"

# Installed programs must not look for libraries in the build tree.
dpkg-deb -x "$deb" "$WORK/root"
for program in litscene litscene_mip; do
  ! readelf -d "$WORK/root/usr/bin/$program" | grep -qE "RPATH|RUNPATH" || fail "$program has a run path"
done
echo ok
