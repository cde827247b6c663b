#!/usr/bin/env bash
# The command line of the real programs (--help, --version, refused arguments) and the setup
# end to end: Ctrl+S in one run, `litscene FILE` in the next gives the same picture.
set -euo pipefail
source "$LITSCENE_SOURCE/tests/e2e/xvfb.sh"
e2e_workdir setup_cli

# --help and --version end at once with status 0, without a display.
status=0
DISPLAY= "$LITSCENE_BIN/litscene" --help >"$WORK/help" 2>"$WORK/help_err" || status=$?
[ "$status" -eq 0 ] || fail "--help: exit status $status"
[ ! -s "$WORK/help_err" ] || fail "--help wrote to standard error: $(cat "$WORK/help_err")"
[ "$(head -n 1 "$WORK/help")" = "Usage: litscene [--model FILE.obj] [--setup] [FILE]" ] || fail "--help: $(head -n 1 "$WORK/help")"
for line in "  Ctrl+S              save the setup as litscene-setup-YYYYMMDD-HHMMSS.json" \
            "  F1                  show / hide the lighting panel" \
            "  the working directory" "  $(cd "$LITSCENE_BIN/.." && pwd)/share/litscene" "  $LITSCENE_BIN"; do
  grep -qxF -- "$line" "$WORK/help" || fail "--help lacks the line '$line'"
done
[ "$(DISPLAY= "$LITSCENE_BIN/litscene" --version)" = "litscene 1.0" ] || fail "--version of litscene"
[ "$(DISPLAY= "$LITSCENE_BIN/litscene_mip" --version)" = "litscene_mip 1.0" ] || fail "--version of litscene_mip"

# Refused command lines: a message, exit status 2, no window (no display is needed to see it).
refused() {
  local expected=$1
  shift
  status=0
  DISPLAY= "$LITSCENE_BIN/litscene" "$@" >"$WORK/refused_out" 2>"$WORK/refused_err" || status=$?
  [ "$status" -eq 2 ] || fail "litscene $*: exit status $status, not 2"
  [ ! -s "$WORK/refused_out" ] || fail "litscene $*: standard output $(cat "$WORK/refused_out")"
  [ "$(cat "$WORK/refused_err")" = "litscene: $expected
Try 'litscene --help' for more information." ] || fail "litscene $*: standard error $(cat "$WORK/refused_err")"
}
refused "unknown option --fast" --fast
refused "unknown option -x" -x
refused "--setup needs a file name" --setup
refused "only one setup file can be given" a.json b.json
# An argument is outside text: its control characters are shown escaped, never sent to the terminal.
refused 'unknown option --x\x1b[31m\x07' $'--x\e[31m\a'

# One run saves its setup with Ctrl+S; `litscene FILE` starts with it: the same picture.
RUN=$WORK/run
mkdir -p "$RUN"
start_xvfb
start_app litscene "$RUN"
wait_until_drawn
keys r 1 w
repeat_key 25 Right
repeat_key 10 Home
keys ctrl+s
for _ in $(seq 50); do grep -q '^Setup saved: ' "$WORK/stdout" && break; sleep 0.1; done
name=$(sed -n 's/^Setup saved: //p' "$WORK/stdout")
[[ "$name" =~ ^litscene-setup-[0-9]{8}-[0-9]{6}\.json$ ]] || fail "no 'Setup saved: NAME' line: $(tail -n 3 "$WORK/stdout")"
[ -f "$RUN/$name" ] || fail "$name is not in the working folder"
shot_steady "$WORK/saved.png"
quit_app
no_gl_errors
[ ! -s "$WORK/stderr" ] || fail "standard error of the first run: $(cat "$WORK/stderr")"

mv "$WORK/stdout" "$WORK/stdout_first"
(cd "$RUN" && exec "$LITSCENE_BIN/litscene" "$name") >"$WORK/stdout" 2>"$WORK/stderr" &
APP_PID=$!
WIN=$(wait_for_window "$APP_PID") || fail "litscene $name opened no window"
x_call xdotool windowfocus --sync "$WIN" || fail "cannot focus the window"
wait_until_drawn
shot_steady "$WORK/loaded.png"
grep -qxF "Setup loaded: $name" "$WORK/stdout" || fail "no 'Setup loaded: $name' line"
# The same state gives the same GL calls: not one channel may differ.
e2e_tool within "$WORK/loaded.png" "$WORK/saved.png" - 0 0 >/dev/null ||
  fail "litscene FILE differs from the saved run: $(e2e_tool compare "$WORK/loaded.png" "$WORK/saved.png")"
e2e_tool within "$WORK/loaded.png" "$GOLDEN_DIR/first.png" - 0 0 >/dev/null &&
  fail "the loaded picture is the first frame: the setup was not applied"
quit_app
no_gl_errors
[ ! -s "$WORK/stderr" ] || fail "standard error of litscene FILE: $(cat "$WORK/stderr")"
echo ok
