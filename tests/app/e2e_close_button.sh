#!/usr/bin/env bash
# The close-button path: WM_DELETE_WINDOW sent to the window ends the program with status 0,
# as Escape does. Arguments: program name, path of send_wm_delete.
set -u
source "$LITSCENE_SOURCE/tests/e2e/xvfb.sh"
source "$LITSCENE_SOURCE/tests/app/e2e_common.sh"
program=$1
send_wm_delete=$2
work=$(mktemp -d)
start_xvfb

"$LITSCENE_BIN/$program" >"$work/out" 2>"$work/err" &
APP_PID=$!
id=$(wait_for_window "$APP_PID" 60) || fail "no window; stderr: $(cat "$work/err")"
sleep 0.5
kill -0 "$APP_PID" 2>/dev/null || fail "$program ended by itself"
"$send_wm_delete" "$id" || fail "cannot send WM_DELETE_WINDOW"
wait_exit "$APP_PID" 20
APP_PID=
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS; stderr: $(cat "$work/err")"
check_console "$work/out"
rm -rf "$work"
echo "PASS: close button"
