#!/usr/bin/env bash
# CI fuzzing: builds the fuzz target with clang (libFuzzer, AddressSanitizer, UndefinedBehavior-
# Sanitizer), replays the regression inputs, then fuzzes whole runs for a bounded time starting
# from seeds made of the end-to-end fixtures. Any crash, leak, sanitizer report, broken promise or
# slow input fails the script; the input that did it is kept in build-fuzz/artifacts/ and printed,
# to become a regression input (fuzz/regressions/) once its fault is mended.
# Usage: .ci/fuzz.sh [SECONDS]   (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

need=(cmake make clang libclang-rt-dev)
ci_part=fuzz
source .ci/common.sh
need_packages "${need[@]}"

preset_configure fuzz >/dev/null
preset_build fuzz >/dev/null

rm -rf build-fuzz/seeds build-fuzz/corpus build-fuzz/artifacts
mkdir -p build-fuzz/corpus build-fuzz/artifacts
build-fuzz/fuzz/kvcal_fuzz_seeds tests/e2e build-fuzz/seeds
cp fuzz/regressions/* build-fuzz/seeds/

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
build-fuzz/fuzz/kvcal_fuzz -dict=fuzz/kvcal.dict -max_total_time="$seconds" -max_len=16384 \
  -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix=build-fuzz/artifacts/ \
  build-fuzz/corpus build-fuzz/seeds >build-fuzz/fuzz.log 2>&1 || status=$?
grep -E '^#[0-9]+[[:space:]]+(INITED|DONE)|^stat::number_of_executed_units' build-fuzz/fuzz.log || true
if [ $status -ne 0 ] || [ -n "$(ls -A build-fuzz/artifacts)" ]; then
  tail -n 60 build-fuzz/fuzz.log
  for f in build-fuzz/artifacts/*; do
    [ -e "$f" ] || continue
    echo "--- $f (base64):"
    base64 "$f"
  done
  echo "fuzzing: 0 passed, 1 failed"
  exit 1
fi
echo "fuzzing: 1 passed, 0 failed"
