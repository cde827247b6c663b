#!/usr/bin/env bash
# make_textures from the command line: same bytes as the build's copies on every run, one line
# per file written, and a clear failure naming the file when the folder cannot be written.
# Argument: the make_textures program. Runs in the programs' folder, which holds the build's copies.
set -u
tool=$1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
names="BrickWallTexture.bmp KalachakraSera.bmp RoughWood.bmp earth_clouds.bmp jupitermap.bmp marble-background.bmp 631pxGreenStar_1.bmp"

# Deterministic: a second run gives byte-identical files.
"$tool" "$work" >"$work/out.txt" 2>"$work/err.txt"; rc=$?
[ $rc -eq 0 ] || fail "exit status $rc, stderr: $(cat "$work/err.txt")"
[ -s "$work/err.txt" ] && fail "unexpected stderr: $(cat "$work/err.txt")"
[ "$(wc -l <"$work/out.txt")" -eq 7 ] || fail "expected 7 lines, got: $(cat "$work/out.txt")"
for name in $names; do
  grep -qF "$work/$name" "$work/out.txt" || fail "no line for $name"
  cmp -s "$work/$name" "./$name" || fail "$name differs from the build's copy"
done

# A folder that does not exist: non-zero exit, the file named, nothing written or claimed.
missing="$work/no such folder"
"$tool" "$missing" >"$work/out2.txt" 2>"$work/err2.txt"; rc=$?
[ $rc -ne 0 ] || fail "writing into a missing folder exited 0"
grep -qF "make_textures: cannot write $missing/BrickWallTexture.bmp" "$work/err2.txt" ||
  fail "message does not name the file: $(cat "$work/err2.txt")"
[ -s "$work/out2.txt" ] && fail "claimed a write: $(cat "$work/out2.txt")"

# The folder name is printed as text, never used as a format.
odd="$work/%s%n%x"
"$tool" "$odd" >/dev/null 2>"$work/err3.txt"; rc=$?
[ $rc -ne 0 ] || fail "missing folder with % in its name exited 0"
grep -qF "$odd/BrickWallTexture.bmp" "$work/err3.txt" || fail "odd name mangled: $(cat "$work/err3.txt")"

# No folder given: usage, status 2.
"$tool" >/dev/null 2>"$work/err4.txt"; rc=$?
[ $rc -eq 2 ] || fail "no argument gave status $rc"
grep -q "usage: make_textures OUTPUT_FOLDER" "$work/err4.txt" || fail "no usage line"

[ $failures -eq 0 ] && echo "make_textures: all checks passed"
exit $((failures > 0))
