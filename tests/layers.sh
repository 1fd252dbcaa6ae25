#!/usr/bin/env bash
# No include runs up the layers: dos/ (the DOS program's runtime) and civil/ at the bottom,
# platform/ above dos/, almanac/ above civil/, text/ above platform/, calendar/ (whose state holds
# the month's almanac) above almanac/, exchange/ and annotations/ above those, sequence/ (the
# run's order) above them, check/ above that, app/ on top. A folder includes its own headers and
# those of lower layers only; tests (*_test.cc, *_test_util.h) may also include tests/ and the
# layers beside their own, for their set-ups. A header of text/ whose opening says "Private to
# text/" is included by text/ alone, and the namespace it declares is named nowhere else, tests,
# the benchmark and the fuzz target included.
# Usage: layers.sh SOURCE_DIR
set -euo pipefail
cd "$1"
declare -A rank=([dos]=0 [civil]=0 [platform]=1 [almanac]=1 [text]=2 [calendar]=2 [exchange]=3
  [annotations]=3 [sequence]=4 [check]=5 [app]=6)
status=0
for folder in "${!rank[@]}"; do
  for file in "$folder"/*.cc "$folder"/*.h; do
    [ -e "$file" ] || continue
    while IFS= read -r included; do
      to=${included%%/*}
      test_file=false
      case "$file" in *_test.cc | *_test_util.h) test_file=true ;; esac
      if [ "$to" = tests ]; then
        $test_file && continue
      elif $test_file && [ -n "${rank[$to]:-}" ] && [ "${rank[$to]}" -le "${rank[$folder]}" ]; then
        continue
      elif [ "$to" = "$folder" ] || { [ -n "${rank[$to]:-}" ] && [ "${rank[$to]}" -lt "${rank[$folder]}" ]; }; then
        continue
      fi
      echo "layers: $file includes $included"
      status=1
    done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
  done
done
for header in text/*.h; do
  grep -q '^// Private to text/' "$header" || continue
  inner=$(sed -n 's/^namespace kvcal::\([a-z_]*\) {.*/\1/p' "$header" | head -n 1)
  while IFS= read -r file; do
    case "$file" in text/*) continue ;; esac
    if grep -q "^#include \"$header\"" "$file"; then
      echo "layers: $file includes $header, which is private to text/"
      status=1
    fi
    if [ -n "$inner" ] && grep -v '^#include' "$file" | grep -qw "$inner"; then
      echo "layers: $file names $inner, which is private to text/"
      status=1
    fi
  done < <(find . \( -path './build*' -o -path ./.git \) -prune -o \( -name '*.cc' -o -name '*.h' \) \
    -print | sed 's|^\./||')
done
exit $status
