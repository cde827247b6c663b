#!/usr/bin/env bash
# Started with no display at all: the window cannot be made, the program says so on standard
# output, GLFW's own reason reaches standard error, and the exit status is 255 (main's -1).
set -euo pipefail
source "$LITSCENE_SOURCE/tests/e2e/xvfb.sh"
program=${1:-litscene}
e2e_workdir "no_display_$program"

status=0
timeout -k 2 20 env -u DISPLAY -u WAYLAND_DISPLAY "$LITSCENE_BIN/$program" \
  >"$WORK/stdout" 2>"$WORK/stderr" || status=$?
[ "$status" != 124 ] || fail "still running 20 s after it started without a display"
[ "$status" = 255 ] || fail "exit status $status"
[ "$(cat "$WORK/stdout")" = "Failed to create GLFW window!" ] || fail "stdout: $(cat "$WORK/stdout")"
[ "$(wc -c <"$WORK/stdout")" = 30 ] || fail "stdout is not exactly one line"
grep -q DISPLAY "$WORK/stderr" || fail "stderr: $(cat "$WORK/stderr")"
echo "PASS: no display"
