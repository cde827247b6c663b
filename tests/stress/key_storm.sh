#!/usr/bin/env bash
# A key storm against the real program: thousands of real key events (presses, held keys that
# auto-repeat, releases) over every mapped key and some unmapped ones, interleaved with resizes
# down to 1 x 1 and with the window unmapped and mapped again. The program must stay alive,
# print no "OpenGL ERROR" line, and end with status 0 on Escape.
set -u
source "$LITSCENE_SOURCE/tests/e2e/xvfb.sh"
start_xvfb 1280x1024
# A scratch working folder: the screenshots of P land there, the data files are found beside
# the program.
scratch=$(mktemp -d)
trap 'stop_xvfb; rm -rf "$scratch"' EXIT
cd "$scratch" || fail "no scratch folder"
out=$(mktemp) err=$(mktemp)
"$LITSCENE_BIN/litscene" >"$out" 2>"$err" &
APP_PID=$!
win=$(wait_for_window "$APP_PID") || fail "no window"
xdotool windowfocus --sync "$win" 2>/dev/null || xdotool windowfocus "$win"

mapped=(r R w W c C m M f F q Q e E a A d D s S v V 1 2 3 4 Left Right Up Down Home End p)
unmapped=(x y z b n o space Return Tab BackSpace F1 F5 Insert Page_Up Page_Down KP_Add minus)
keys=("${mapped[@]}" "${unmapped[@]}")
RANDOM=20261221
events=0
alive() { kill -0 "$APP_PID" 2>/dev/null || fail "the program died after $events key events: $(tail -n 5 "$err")"; }

for round in $(seq 1 30); do
  batch=()
  for _ in $(seq 1 60); do batch+=("${keys[RANDOM % ${#keys[@]}]}"); done
  xdotool key --delay 1 "${batch[@]}"
  events=$((events + 2 * ${#batch[@]}))
  # A held key: the X server's auto-repeat sends repeat events until the release.
  held=${mapped[RANDOM % ${#mapped[@]}]}
  xdotool keydown "$held"; sleep 0.7; xdotool keyup "$held"
  events=$((events + 2))
  case $((round % 5)) in
    1) xdotool windowsize "$win" 1 1; sleep 0.2; xdotool windowsize "$win" 800 600 ;;
    3) xdotool windowunmap --sync "$win"; sleep 0.2; xdotool windowmap --sync "$win"
       xdotool windowfocus "$win" ;;
  esac
  alive
done

xdotool key Escape
for _ in $(seq 1 100); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.1; done
wait "$APP_PID"; status=$?
APP_PID=
[ "$status" -eq 0 ] || fail "exit status $status after $events key events"
if grep -q "OpenGL ERROR" "$out"; then fail "GL errors: $(grep -m 3 'OpenGL ERROR' "$out")"; fi
echo "key storm: $events key events, exit status 0, no OpenGL ERROR line"
