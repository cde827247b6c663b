#!/usr/bin/env bash
# The close-button path: WM_DELETE_WINDOW sent to the window ends the program with status 0,
# as Escape does. Arguments: program name, path of send_wm_delete.
set -euo pipefail
source "$LITSCENE_SOURCE/tests/e2e/xvfb.sh"
source "$LITSCENE_SOURCE/tests/app/console_text.sh"
program=$1
send_wm_delete=$2
e2e_workdir "close_button_$program"
start_xvfb
start_app "$program"
sleep 0.5
kill -0 "$APP_PID" 2>/dev/null || fail "$program ended by itself"
x_call "$send_wm_delete" "$WIN" || fail "cannot send WM_DELETE_WINDOW"
wait_app_exit "$QUIT_TIMEOUT"
[ "$APP_STATUS" = 0 ] || fail "exit status $APP_STATUS; stderr: $(cat "$WORK/stderr")"
check_console "$WORK/stdout"
echo "PASS: close button"
