#!/usr/bin/env bash
# Every key, pressed, repeated and held, in one session: no GL error line, no crash, and
# Escape still ends it with status 0.
#   full_session.sh PROGRAM
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"
program=${1:-litscene}
e2e_workdir "full_session_$program"
start_xvfb
start_app "$program"
wait_until_drawn

letters=(r w c shift+m m shift+f f q e a d s v 1 2 3 4 shift+r ctrl+w)
for k in "${letters[@]}"; do keys "$k"; done
for k in "${letters[@]}"; do repeat_key 3 "$k"; done
# Held keys run on the server's auto-repeat.
for k in Right Left Up Down Home End shift+m m w c 1 4 e q; do
  hold_key "$k" 0.8
  kill -0 "$APP_PID" 2>/dev/null || fail "the program ended while $k was held"
done
repeat_key 400 End
repeat_key 400 Home
repeat_key 200 Down
repeat_key 400 Up
repeat_key 400 Right
repeat_key 400 Left
shot "$WORK/last.png"

quit_app
no_gl_errors
echo "ok: $program"
