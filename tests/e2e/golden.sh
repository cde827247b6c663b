#!/usr/bin/env bash
# The real programs' pictures against the ground truth in golden/ (regenerate_golden.sh):
# first frame of each program, wireframe, objects hidden. Each is compared outside the floor's
# pixels as the scene has them now (a mask made here, not the one kept in golden/), so that an
# object put on the floor is compared too.
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"
source "$(dirname "$0")/golden_states.sh"
e2e_workdir golden
start_xvfb
failed=0
for state in "${GOLDEN_STATES[@]}"; do
  read -r name program state_keys mask_keys <<<"$state"
  take_golden_state "$program" "$state_keys" "$WORK/$name.png"
  # shellcheck disable=SC2086
  (cd "$LITSCENE_BIN" && "$(mask_tool "$program")" "$WORK/mask_$name.png" $([ "$mask_keys" = - ] || echo $mask_keys)) >/dev/null
  if result=$(e2e_tool within "$WORK/$name.png" "$GOLDEN_DIR/$name.png" "$WORK/mask_$name.png" \
      "$GOLDEN_MAX" "$GOLDEN_MEAN"); then
    echo "ok: $name ($result)"
  else
    echo "FAIL: $name differs from golden/$name.png beyond max $GOLDEN_MAX mean $GOLDEN_MEAN: $result" >&2
    failed=1
  fi
done
exit $failed
