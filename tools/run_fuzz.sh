#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for SECONDS (default 60) from its seed
# corpus, with memory limits and a per-input time-out. Fails on any crash, leak, sanitizer
# report, oversized allocation or hang.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}

LITSCENE_WITH_CLANG=1 "$root/tools/install_deps.sh"
CC=clang-14 CXX=clang++-14 BUILD_DIR=$build "$root/tools/build.sh" \
  -DLITSCENE_BUILD_FUZZ=ON -DLITSCENE_BUILD_TESTS=OFF -DLITSCENE_BUILD_BENCH=OFF

# Undefined behaviour ends a run as a crash does; the report names where it happened.
export UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1:print_stacktrace=1

status=0
for fuzzer in "$build"/fuzz/bin/fuzz_*; do
  [ -x "$fuzzer" ] || continue
  name=$(basename "$fuzzer")
  seeds="$root/fuzz/corpus/${name#fuzz_}"
  work=$(mktemp -d)
  [ -d "$seeds" ] && cp -r "$seeds/." "$work/"
  echo "== $name for ${seconds}s"
  if "$fuzzer" "$work" -max_total_time="$seconds" -rss_limit_mb=2048 -malloc_limit_mb=2048 \
       -timeout=10 -print_final_stats=1 -artifact_prefix="$build/$name-" >"$build/$name.log" 2>&1; then
    grep -a -E '^stat::number_of_executed_units' "$build/$name.log" || true
    echo "$name: passed"
  else
    tail -n 60 "$build/$name.log"
    echo "$name: FAILED (artifacts in $build/)"
    status=1
  fi
  rm -rf "$work"
done
exit $status
