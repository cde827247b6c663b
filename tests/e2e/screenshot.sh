#!/usr/bin/env bash
# P in the real program: the BMP it writes holds the pixels of the window on screen, a
# second press in the same second takes the next free name, and a folder it cannot write
# to gives a message and nothing else.
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"
e2e_workdir screenshot
# The program runs in an empty folder of its own; it finds its data files beside itself.
RUN=$WORK/run
mkdir -p "$RUN"
start_xvfb
start_app litscene "$RUN"
wait_until_drawn

# The floor stands still and the view is turned, so that the picture is not the first frame.
keys r
repeat_key 20 Right
keys p
for _ in $(seq 50); do grep -q '^Screenshot saved: ' "$WORK/stdout" && break; sleep 0.1; done
shot "$WORK/window.png"
name=$(sed -n 's/^Screenshot saved: //p' "$WORK/stdout")
[ -n "$name" ] || fail "no 'Screenshot saved: ' line on standard output"
[[ "$name" =~ ^litscene-[0-9]{8}-[0-9]{6}\.bmp$ ]] || fail "file name $name"
[ -f "$RUN/$name" ] || fail "$name is not in the working folder"
# Both are the same frame's bytes, read back once by the program and once by the X server,
# with nothing scaled or converted: no difference at all is allowed.
e2e_tool within "$RUN/$name" "$WORK/window.png" - 0 0 >/dev/null ||
  fail "the BMP differs from the window: $(e2e_tool compare "$RUN/$name" "$WORK/window.png")"

# Two presses at once: two files, the second one with the next free name.
before=$(ls "$RUN"/litscene-*.bmp | wc -l)
keys p p
sleep 0.5
after=$(ls "$RUN"/litscene-*.bmp | wc -l)
[ "$after" -eq $((before + 2)) ] || fail "two presses gave $((after - before)) files"
[ "$(grep -c '^Screenshot saved: ' "$WORK/stdout")" -eq 3 ] || fail "not three 'Screenshot saved' lines"
quit_app
no_gl_errors
[ ! -s "$WORK/stderr" ] || fail "standard error: $(cat "$WORK/stderr")"

# A working folder the program cannot write to (root writes anywhere, so the program then
# runs as nobody): one message, no file, the same picture, and the program goes on.
# nobody may not be able to enter the build tree (a clone under a folder only its owner may
# enter), so the program and its data files are copied into a folder of /tmp that everyone
# may read, removed at the end.
mv "$WORK/stdout" "$WORK/stdout_writable"; mv "$WORK/stderr" "$WORK/stderr_writable"
SHARED=$(mktemp -d /tmp/litscene_screenshot.XXXXXX)
trap 'stop_xvfb; rm -rf "$SHARED"' EXIT
mkdir "$SHARED/bin"
cp "$LITSCENE_BIN/litscene" "$LITSCENE_BIN"/*.glsl "$LITSCENE_BIN"/*.bmp "$SHARED/bin/"
RO=$SHARED/readonly
mkdir "$RO"
chmod 755 "$SHARED" "$SHARED/bin"
chmod 555 "$RO"
# A sanitizer build reads its leak suppressions at exit: nobody gets a copy it can read.
run_env=()
if [ -n "${LSAN_OPTIONS:-}" ]; then
  options=()
  IFS=: read -ra fields <<<"$LSAN_OPTIONS"
  for field in "${fields[@]}"; do
    if [[ "$field" == suppressions=* ]]; then
      cp "${field#suppressions=}" "$SHARED/lsan.supp"
      chmod 644 "$SHARED/lsan.supp"
      field=suppressions=$SHARED/lsan.supp
    fi
    options+=("$field")
  done
  run_env=(env "LSAN_OPTIONS=$(IFS=:; echo "${options[*]}")")
fi
as_user=()
[ "$(id -u)" -eq 0 ] && as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
(cd "$RO" && exec "${as_user[@]}" "${run_env[@]}" "$SHARED/bin/litscene") >"$WORK/stdout" 2>"$WORK/stderr" &
APP_PID=$!
WIN=$(wait_for_window "$APP_PID" 60) || fail "litscene opened no window in the read-only folder"
xdotool windowfocus --sync "$WIN" || fail "cannot focus the window"
wait_until_drawn
keys r
shot "$WORK/ro_before.png"
keys p
for _ in $(seq 50); do [ -s "$WORK/stderr" ] && break; sleep 0.1; done
shot "$WORK/ro_after.png"
grep -Eqx 'Screenshot not saved: cannot create litscene-[0-9]{8}-[0-9]{6}\.bmp: Permission denied\.' "$WORK/stderr" ||
  fail "read-only folder, standard error: $(cat "$WORK/stderr")"
[ "$(wc -l <"$WORK/stderr")" -eq 1 ] || fail "more than one line on standard error"
grep -q 'Screenshot saved' "$WORK/stdout" && fail "a screenshot was reported saved"
[ -z "$(ls -A "$RO")" ] || fail "files appeared in the read-only folder: $(ls -A "$RO")"
e2e_tool within "$WORK/ro_before.png" "$WORK/ro_after.png" - 0 0 >/dev/null || fail "the picture changed"
quit_app
no_gl_errors
echo ok
