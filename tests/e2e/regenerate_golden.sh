#!/usr/bin/env bash
# Rewrites the ground-truth pictures in tests/e2e/golden/ from the programs as they are now.
# Run it on purpose, after a change that alters the picture, and look at the result:
#   tests/e2e/regenerate_golden.sh [BUILD_DIR]      (default: build)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
export LITSCENE_BIN=$(cd "${1:-$root/build}/bin" && pwd)
export LITSCENE_SOURCE=$root
source "$here/xvfb.sh"
source "$here/golden_states.sh"
e2e_workdir regenerate_golden
start_xvfb
mkdir -p "$GOLDEN_DIR"
for state in "${GOLDEN_STATES[@]}"; do
  read -r name program state_keys mask_keys <<<"$state"
  take_golden_state "$program" "$state_keys" "$GOLDEN_DIR/$name.png"
  # shellcheck disable=SC2086
  (cd "$LITSCENE_BIN" && "$(mask_tool "$program")" "$GOLDEN_DIR/mask_$name.png" $([ "$mask_keys" = - ] || echo $mask_keys))
  echo "wrote golden/$name.png and golden/mask_$name.png"
done
# Where the brick wall's texture shows in the first frame (missing_files.sh).
(cd "$LITSCENE_BIN" && "$E2E_TOOLS/golden_mask" "$GOLDEN_DIR/mask_wall.png" --empty-texture 0)
echo "wrote golden/mask_wall.png"
