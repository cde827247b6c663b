#!/usr/bin/env bash
# The harness of xvfb.sh ends every failing path within seconds, with its message: an Xvfb
# that never reports its display or ends at once, a program that never maps a window or ends
# before it does, a screenshot that fails, a program that does not quit after Escape. And the
# X servers do not reset when their last client goes.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
fake=$(mktemp -d)
trap 'rm -rf "$fake"' EXIT
LITSCENE_BIN=${LITSCENE_BIN:-$PWD}
export LITSCENE_BIN

# expect_failure NAME LIMIT MESSAGE SCRIPT: SCRIPT (bash, after sourcing xvfb.sh, limits of 2 s
# but for the real Xvfb's)
# must fail within LIMIT seconds with MESSAGE on standard error.
expect_failure() {
  local name=$1 limit=$2 message=$3 script=$4 status=0 start=$SECONDS
  XVFB_TIMEOUT=${XVFB_TIMEOUT:-15} WINDOW_TIMEOUT=2 QUIT_TIMEOUT=2 X_CALL_TIMEOUT=2 \
    timeout -k 5 60 bash -c "set -euo pipefail; source '$here/xvfb.sh'; e2e_workdir selftest_$name; $script" \
    >"$fake/$name.out" 2>"$fake/$name.err" || status=$?
  local took=$((SECONDS - start))
  [ "$status" -ne 0 ] || { echo "FAIL: $name: the harness passed" >&2; exit 1; }
  [ "$status" -ne 124 ] && [ "$status" -ne 137 ] ||
    { echo "FAIL: $name: still running after 60 s" >&2; exit 1; }
  [ "$took" -le "$limit" ] || { echo "FAIL: $name: took $took s (limit $limit s)" >&2; exit 1; }
  grep -qF -- "$message" "$fake/$name.err" ||
    { echo "FAIL: $name: no \"$message\" in: $(cat "$fake/$name.err")" >&2; exit 1; }
  echo "ok: $name ($took s): $(grep -F -- "$message" "$fake/$name.err" | head -n 1)"
}

# Stand-ins: an Xvfb that never writes its display, one that ends at once, a program that
# never maps a window, one that ends at once.
mkdir -p "$fake/hang" "$fake/quit" "$fake/bin"
printf '#!/bin/sh\nexec sleep 600\n' >"$fake/hang/Xvfb"
printf '#!/bin/sh\necho "cannot open the screen" >&2\nexit 1\n' >"$fake/quit/Xvfb"
printf '#!/bin/sh\nexec sleep 600\n' >"$fake/bin/no_window"
printf '#!/bin/sh\necho "no shader files" >&2\nexit 3\n' >"$fake/bin/ends_at_once"
chmod +x "$fake"/*/*

XVFB_TIMEOUT=2 expect_failure xvfb_silent 8 "FAIL: the X server reported no display within 2 s" \
  "PATH='$fake/hang':\$PATH start_xvfb"
XVFB_TIMEOUT=2 expect_failure xvfb_ends 8 "FAIL: the X server ended without reporting a display: cannot open the screen" \
  "PATH='$fake/quit':\$PATH start_xvfb"
expect_failure no_window 10 "FAIL: no_window opened no window within 2 s" \
  "start_xvfb; LITSCENE_BIN='$fake/bin' start_app no_window"
expect_failure ends_at_once 10 "FAIL: ends_at_once ended with status 3 before opening a window; stderr: no shader files" \
  "start_xvfb; LITSCENE_BIN='$fake/bin' start_app ends_at_once"
expect_failure screenshot 10 "FAIL: screenshot" \
  "start_xvfb; WIN=0x7fffff; shot \"\$WORK/none.png\""
# A stopped program keeps its window but handles no event: Escape does not end it.
expect_failure no_quit 30 "FAIL: litscene still running 2 s after it was told to end" \
  "start_xvfb; WINDOW_TIMEOUT=30 start_app litscene; kill -STOP \$APP_PID; quit_app"

# The server keeps its state when its last client goes (-noreset): a server that resets then
# refuses clients that connect meanwhile. A root window property set by one client is still
# there for the next one only without the reset.
(
  source "$here/xvfb.sh"
  e2e_workdir selftest_noreset
  start_xvfb
  x_call xprop -root -f LITSCENE_PROBE 8s -set LITSCENE_PROBE kept
  got=$(x_call xprop -root LITSCENE_PROBE)
  [ "$got" = 'LITSCENE_PROBE(STRING) = "kept"' ] || fail "the X server reset between two clients: $got"
)
echo "ok: the X server keeps its state between clients"
# And so does every other X server the scripts start.
source_root=${LITSCENE_SOURCE:-$(cd "$here/../.." && pwd)}
if grep -nE '^[[:space:]]*(exec[[:space:]]+)?(xvfb-run|Xvfb)[[:space:]]' \
    "$source_root"/tools/*.sh "$source_root"/tests/*/*.sh "$source_root"/.ci/run | grep -v -- -noreset; then
  echo "FAIL: X servers started without -noreset (above)" >&2
  exit 1
fi

# Nothing is left running: no stand-in and no stopped program.
sleep 0.5
if pgrep -f "$fake/" >/dev/null; then
  echo "FAIL: left running: $(pgrep -af "$fake/")" >&2
  exit 1
fi
echo ok
