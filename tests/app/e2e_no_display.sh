#!/usr/bin/env bash
# Started with no display at all: the window cannot be made, the program says so on standard
# output, GLFW's own reason reaches standard error, and the exit status is 255 (main's -1).
set -u
source "$LITSCENE_SOURCE/tests/e2e/xvfb.sh"
program=${1:-litscene}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY "$LITSCENE_BIN/$program" >"$work/out" 2>"$work/err"
status=$?
[ "$status" = 255 ] || fail "exit status $status"
[ "$(cat "$work/out")" = "Failed to create GLFW window!" ] || fail "stdout: $(cat "$work/out")"
[ "$(wc -c <"$work/out")" = 30 ] || fail "stdout is not exactly one line"
grep -q DISPLAY "$work/err" || fail "stderr: $(cat "$work/err")"
echo "PASS: no display"
