# The console text of the programs, for the end-to-end scripts of the application shell.
# Source after tests/e2e/xvfb.sh.

# The thirteen lines of the key list, as the program prints them after the banner.
expected_key_list() {
  cat <<'KEYS'
Press 'r' or 'R' (Run) to toggle(off and on) running the animation.
Press arrow keys to adjust the view direction.
Press HOME or END to closer to and farther away from the scene.
Press 'w' or 'W' (wireframe) to toggle whether wireframe or fill mode.
Press 'M' (mesh) to increase the mesh resolution.
Press 'm' (mesh) to decrease the mesh resolution.
Press 'E' key (Emissive) to toggle rendering Emissive light.
Press 'A' key (Ambient) to toggle rendering Ambient light.
Press 'D' key (Diffuse) to toggle rendering Diffuse light.
Press 'S' key (Specular) to toggle rendering Specular light.
Press 'V' key (Viewer) to toggle using a local viewer.
Press 'Q' key to toggle viewing all the objects besides the floor.
Press ESCAPE to exit.
KEYS
}

# check_console FILE: the five banner lines, then the key list.
check_console() {
  local out=$1
  sed -n 1p "$out" | grep -Eq '^Renderer: .+$' || fail "line 1: $(sed -n 1p "$out")"
  sed -n 2p "$out" | grep -Eq '^OpenGL version supported [0-9]+\.[0-9]+.*$' \
    || fail "line 2: $(sed -n 2p "$out")"
  sed -n 3p "$out" | grep -Eq '^Supported GLSL version is [0-9]+\.[0-9]+.*\.$' \
    || fail "line 3: $(sed -n 3p "$out")"
  sed -n 4p "$out" | grep -Eq '^Using GLEW version [0-9]+\.[0-9]+\.[0-9]+\.$' \
    || fail "line 4: $(sed -n 4p "$out")"
  [ "$(sed -n 5p "$out")" = "------------------------------" ] || fail "line 5: $(sed -n 5p "$out")"
  diff <(expected_key_list) <(sed -n 6,18p "$out") >&2 || fail "key list differs"
}
