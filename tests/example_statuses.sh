#!/usr/bin/env bash
# Each bundled example's kvcheck status as the documents say it: 0 for the examples a clean run
# is shown with, 1 for the two with slips on purpose (examples/kvcheck-slips, whose report the
# guide shows, and examples/december-1995, whose topics file a comment line ends early).
# Usage: example_statuses.sh KVCHECK SOURCE_DIR WORK
set -euo pipefail
kvcheck=$1 source=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
status=0
for case in calendar:0 almanac:0 events:0 december-1995:1 kvcheck-slips:1; do
  name=${case%%:*} want=${case##*:}
  cp -r "$source/examples/$name" "$work/$name"
  got=0
  (cd "$work/$name" && "$kvcheck" data >"$work/$name.report") || got=$?
  if [ "$got" != "$want" ]; then
    echo "example_statuses: examples/$name: kvcheck exit status $got, the documents say $want"
    grep ': warning: ' "$work/$name.report" | head -5
    status=1
  fi
done
[ $status -ne 0 ] || rm -rf "$work"
exit $status
