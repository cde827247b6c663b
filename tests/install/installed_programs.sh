#!/usr/bin/env bash
# Installed into a fresh prefix and started from a folder that holds none of their files,
# both programs draw the wall and the markers from the installed data; a one-colour texture
# in the working directory replaces the installed one.
set -euo pipefail
source "$(dirname "$0")/../e2e/xvfb.sh"
e2e_workdir install_prefix
prefix=$WORK/prefix
"$CMAKE_COMMAND" --install "$LITSCENE_BUILD" --prefix "$prefix" >"$WORK/install.log" ||
  fail "cmake --install failed: $(cat "$WORK/install.log")"
# Two desktop entries a user can tell apart, each with the icon the build paints.
entry_field() { sed -n "s/^$2=//p" "$prefix/share/applications/$1.desktop"; }
[ "$(entry_field litscene Name)" = "Phong Demo" ] || fail "litscene.desktop Name: $(entry_field litscene Name)"
[ "$(entry_field litscene_mip Name)" = "Phong Demo (mipmapped)" ] ||
  fail "litscene_mip.desktop Name: $(entry_field litscene_mip Name)"
for program in litscene litscene_mip; do
  # %f: a setup file opened from a file manager is passed on.
  [ "$(entry_field $program Exec)" = "$program %f" ] || fail "Exec of $program: $(entry_field $program Exec)"
  [ "$(entry_field $program Icon)" = litscene ] || fail "Icon of $program: $(entry_field $program Icon)"
done
for size in 48 64 128; do
  icon=$prefix/share/icons/hicolor/${size}x$size/apps/litscene.png
  [ "$(identify -format '%wx%h %[channels]' "$icon")" = "${size}x$size srgba" ] ||
    fail "$icon: $(identify "$icon" 2>&1)"
done
# The sphere's middle is lit and opaque, the corners clear.
[ "$(convert "$prefix/share/icons/hicolor/64x64/apps/litscene.png" -format '%[fx:p{0,0}.a] %[fx:p{32,32}.a]' info:)" = "0 1" ] ||
  fail "the icon is not a sphere on a clear background"

# The manual pages read from any folder, litscene_mip's too (a link, no relative .so).
for page in litscene litscene_mip; do
  (cd / && MANWIDTH=80 man -l "$prefix/share/man/man6/$page.6.gz" 2>&1) >"$WORK/$page.man" ||
    fail "man -l $page.6.gz: $(head -n 5 "$WORK/$page.man")"
  grep -q "litscene, litscene_mip - per-fragment Phong lighting demo" "$WORK/$page.man" ||
    fail "man -l $page.6.gz shows: $(head -n 5 "$WORK/$page.man")"
done
# Every picture and document the installed README links to is installed beside it.
doc=$prefix/share/doc/litscene
links=$(grep -oE '\]\(docs/[^)]+\)' "$doc/README.md" | sed 's/^](//; s/)$//' | sort -u)
[ -n "$links" ] || fail "the README links to no docs/ files"
for link in $links; do
  [ -s "$doc/$link" ] || fail "the installed README links to $link, which is not installed"
done
start_xvfb

# Bare wall seen above and beside the objects in the first frame.
WALL_POINTS=("-4.5 4.5" "0 4.5" "4.5 4.5" "-4.5 0.5" "4.5 0.5")

# run_installed PROGRAM DIR IMAGE: the installed program started in DIR, its first frame in
# IMAGE (animation stopped), ended with Escape; nothing on standard error.
run_installed() {
  LITSCENE_BIN=$prefix/bin start_app "$1" "$2"
  wait_until_drawn
  keys r
  shot "$3"
  quit_app
  no_gl_errors
  [ ! -s "$WORK/stderr" ] || fail "$1 from $2: $(cat "$WORK/stderr")"
}

# wall_pixels IMAGE: "R G B" at each bare wall point no light's marker covers, one line each.
wall_pixels() {
  local p x y col row
  for p in "${WALL_POINTS[@]}"; do
    read -r x y <<<"$p"
    read -r col row _ < <(e2e_tool predict 0 0.25 0 800 600 "$x" "$y" -5)
    ! marker_covers "$col" "$row" || continue
    e2e_tool pixel "$1" "$col" "$row"
  done
}

for program in litscene litscene_mip; do
  elsewhere=$(mktemp -d "$WORK/cwd_XXXXXX")
  run_installed "$program" "$elsewhere" "$WORK/$program.png"
  expect_markers "$WORK/$program.png" 0 0.25 0
  # Brick: red above green and blue, and far from black.
  while read -r r g b; do
    [ "$r" -ge 60 ] && [ "$r" -gt "$g" ] && [ "$r" -gt "$b" ] ||
      fail "$program: wall pixel $r $g $b is not brick"
  done < <(wall_pixels "$WORK/$program.png")
done

# A pure green wall texture in the working directory wins, as a BMP and as a PNG (over the
# installed BMP of the same base name). The bare wall points get no highlight (the
# missing-files test finds them exactly black with an empty texture), so red and blue stay
# exactly 0 there.
for format in BMP3:bmp PNG24:png; do
  own=$(mktemp -d "$WORK/own_XXXXXX")
  convert -size 64x64 xc:'#00ff00' -type TrueColor "${format%%:*}:$own/BrickWallTexture.${format##*:}"
  run_installed litscene "$own" "$WORK/own_${format##*:}.png"
  expect_markers "$WORK/own_${format##*:}.png" 0 0.25 0
  while read -r r g b; do
    [ "$r" -eq 0 ] && [ "$b" -eq 0 ] && [ "$g" -ge 60 ] ||
      fail "own ${format##*:} texture: wall pixel $r $g $b is not green"
  done < <(wall_pixels "$WORK/own_${format##*:}.png")
done
echo ok
