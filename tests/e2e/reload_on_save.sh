#!/usr/bin/env bash
# Saving a shader file reloads it with no key pressed: a new file renamed over the old one (as
# editors save) changes the picture, its success line arriving within 2 s of the rename (0.3 to
# 0.6 s here; the figure is printed, beside F5's); a broken file written in place prints the
# reload failure and keeps the picture, pixel for pixel; a file deleted is read only once it is
# back; with the panel's switch "Reload when the files change" off a save does nothing, and F5
# still reloads. The program runs on copies of its files in a folder of its own.
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"
e2e_workdir reload_on_save
start_xvfb
run_folder
run=$RUN runp=$RUNP
demo=$run/MyShadersDemo.glsl
reloaded="Shader programs reloaded from $runp/LumaKit.glsl and $runp/MyShadersDemo.glsl."
failed="Shader reload failed: still drawing with the programs that were running."
colour_line='    fragmentColor = vec4(primaryColor + specularColor, 1.0);'
reversed_line='    fragmentColor = vec4((primaryColor + specularColor).bgr, 1.0);'

# count_lines FILE LINE: how many times LINE stands whole in FILE.
count_lines() { grep -cxF "$2" "$1" || true; }

# wait_for_count FILE LINE N SECONDS: until LINE stands N times in FILE; fails after SECONDS.
wait_for_count() {
  local deadline
  deadline=$(deadline_after "$4")
  while [ "$(count_lines "$1" "$2")" -lt "$3" ]; do
    before_deadline "$deadline" || fail "\"$2\" not $3 times in $1 after $4 s: $(tail -n 5 "$1")"
    sleep 0.01
  done
}

# save_by_rename TEXT_FILE: TEXT_FILE's contents become MyShadersDemo.glsl by a rename over it.
save_by_rename() {
  local fresh
  fresh=$(mktemp -p "$run" .save.XXXXXX)
  cp "$1" "$fresh"
  mv "$fresh" "$demo"
}

# Marker 1 glows in its light's colour (178 178 51), or reversed by the changed file; within
# 2 (rounding through float). The new programs show once llvmpipe has compiled them.
read -r col row _ < <(e2e_tool predict 0 0.25 0 800 600 0 7 0)
wait_for_marker() {
  local deadline
  deadline=$(deadline_after "$WINDOW_TIMEOUT")
  while :; do
    shot "$WORK/marker.png"
    # shellcheck disable=SC2086
    e2e_tool near "$WORK/marker.png" "$col" "$row" $1 2 >/dev/null && return 0
    before_deadline "$deadline" || fail "marker 1 is not $1 at ($col, $row) ($2)"
    sleep 0.1
  done
}

sed "s/^$colour_line\$/$reversed_line/" "$LITSCENE_BIN/MyShadersDemo.glsl" >"$WORK/reversed.glsl"
grep -qxF "$reversed_line" "$WORK/reversed.glsl" || fail "the fragment colour line is not in MyShadersDemo.glsl"

# The panel says where its switch is (PanelItemPlaces.h), wherever the sections above put it.
export LITSCENE_PANEL_ITEMS=$WORK/panel_items
start_app litscene "$run"
wait_until_drawn
keys r  # the floor stands still, so that two pictures can be the same

# now_ms: the time in milliseconds.
now_ms() { echo $(( ${EPOCHREALTIME//[!0-9]/} / 1000 )); }

# 0. F5 with the files as they are, timed from the key: the rebuild's own time on this machine.
start=$(now_ms)
x_call xdotool key F5 || fail "xdotool could not press F5"
wait_for_count "$WORK/stdout" "$reloaded" 1 10
f5_ms=$(( $(now_ms) - start ))

# 1. Saved by a rename: reloaded, timed from the rename. The watch takes at most half a second
# (a poll every quarter second, one more at rest), then rebuilds as F5 does: 2 s leaves room
# for a loaded machine; where F5 alone takes over a second (a sanitizer build, a machine
# under heavy load) the limit is F5's time and a second more.
start=$(now_ms)
save_by_rename "$WORK/reversed.glsl"
wait_for_count "$WORK/stdout" "$reloaded" 2 10
elapsed_ms=$(( $(now_ms) - start ))
limit_ms=$(( f5_ms > 1000 ? f5_ms + 1000 : 2000 ))
echo "reloaded ${elapsed_ms} ms after the rename (F5: ${f5_ms} ms after the key)"
[ "$elapsed_ms" -le "$limit_ms" ] || fail "the reload came ${elapsed_ms} ms after the rename (at most ${limit_ms})"
wait_for_marker "51 178 178" "after the save by rename"
sleep 0.6  # two more polls: one save, one reload
[ "$(count_lines "$WORK/stdout" "$reloaded")" -eq 2 ] || fail "one save, several reloads: $(cat "$WORK/stdout")"
shot "$WORK/reversed.png"

# 2. A broken file written in place: the failure and its error line, and the same picture.
line=$(grep -nxF '    gl_Position = projectionMatrix * eyePos;' "$demo" | cut -d: -f1)
[ -n "$line" ] || fail "the vertex shader line to break is not in MyShadersDemo.glsl"
sed "${line}s/.*/    undeclaredThing = 1.0;/" "$WORK/reversed.glsl" >"$WORK/broken.glsl"
cat "$WORK/broken.glsl" >"$demo"
wait_for_count "$WORK/stderr" "$failed" 1 10
grep -qxF "MyShadersDemo.glsl:$line: error: \`undeclaredThing' undeclared" "$WORK/stderr" ||
  fail "no error at MyShadersDemo.glsl:$line: $(cat "$WORK/stderr")"
sleep 0.6
[ "$(count_lines "$WORK/stderr" "$failed")" -eq 1 ] || fail "one broken save, several reloads: $(cat "$WORK/stderr")"
shot "$WORK/broken.png"
read -r _ max _ _ _ differing < <(e2e_tool compare "$WORK/reversed.png" "$WORK/broken.png")
[ "$differing" -eq 0 ] || fail "the picture changed after the broken save: max $max, $differing pixels"

# 3. Deleted, nothing is read; written again (the shipped file), it is reloaded.
rm "$demo"
sleep 0.8
[ "$(grep -c "^Shader programs reloaded from " "$WORK/stdout")" -eq 2 ] &&
  [ "$(count_lines "$WORK/stderr" "$failed")" -eq 1 ] || fail "a reload while the file was gone"
cp "$LITSCENE_BIN/MyShadersDemo.glsl" "$demo"
wait_for_count "$WORK/stdout" "$reloaded" 3 10
wait_for_marker "178 178 51" "after the file came back"

# 4. The switch off (its box in the panel's open Shaders section, where the panel says it drew
# the control: a square as high as the control at its left): a save is not read; F5 reads it.
# The box's tick is ImGui's check-mark blue.
switch_label="Reload when the files change"
tick="66 150 250 40"
keys F1
sleep 1  # the panel's first frame builds ImGui's font and shaders
read -r x0 y0 _ y1 _ < <(grep -F " $switch_label" "$WORK/panel_items" 2>/dev/null || true)
[ -n "${y1:-}" ] || fail "the panel noted no \"$switch_label\": $(cat "$WORK/panel_items" 2>&1)"
switch_box="$x0 $y0 $((x0 + y1 - y0)) $y1"
shot "$WORK/switch_on.png"
# shellcheck disable=SC2086
[ "$(e2e_tool count "$WORK/switch_on.png" $tick $switch_box)" -gt 10 ] ||
  fail "no ticked box at ($switch_box)"
x_call xdotool mousemove --window "$WIN" $(((x0 * 2 + y1 - y0) / 2)) $(((y0 + y1) / 2)) click 1 ||
  fail "cannot click the switch"
sleep 0.4
x_call xdotool mousemove --window "$WIN" 700 560 || true
sleep 0.2
shot "$WORK/switch_off.png"
# shellcheck disable=SC2086
[ "$(e2e_tool count "$WORK/switch_off.png" $tick $switch_box)" -eq 0 ] || fail "the click did not untick the switch"
keys F1
save_by_rename "$WORK/reversed.glsl"
sleep 1.5
[ "$(count_lines "$WORK/stdout" "$reloaded")" -eq 3 ] || fail "a save was reloaded with the switch off"
wait_for_marker "178 178 51" "with the switch off"
keys F5
wait_for_count "$WORK/stdout" "$reloaded" 4 10
wait_for_marker "51 178 178" "after F5"
quit_app
no_gl_errors
echo ok
