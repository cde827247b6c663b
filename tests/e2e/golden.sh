#!/usr/bin/env bash
# The real programs' pictures against the ground truth in golden/ (regenerate_golden.sh):
# first frame of each program, wireframe, objects hidden.
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"
source "$(dirname "$0")/golden_states.sh"
e2e_workdir golden
start_xvfb
failed=0
for state in "${GOLDEN_STATES[@]}"; do
  read -r name program state_keys _ <<<"$state"
  take_golden_state "$program" "$state_keys" "$WORK/$name.png"
  if result=$(e2e_tool within "$WORK/$name.png" "$GOLDEN_DIR/$name.png" "$GOLDEN_DIR/mask_$name.png" \
      "$GOLDEN_MAX" "$GOLDEN_MEAN"); then
    echo "ok: $name ($result)"
  else
    echo "FAIL: $name differs from golden/$name.png beyond max $GOLDEN_MAX mean $GOLDEN_MEAN: $result" >&2
    failed=1
  fi
done
exit $failed
