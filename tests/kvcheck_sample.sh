#!/usr/bin/env bash
# The sample report of the user guide is what kvcheck prints: the ```text block after the guide's
# command for examples/kvcheck-slips, against kvcheck run there on a UTF-8 terminal (exit
# status 1: the example has warnings). Usage: kvcheck_sample.sh KVCHECK SOURCE_DIR WORK
set -euo pipefail
kvcheck=$1 source=$2 work=$3
guide="$source/docs/user-guide.md"
rm -rf "$work" && mkdir -p "$work" && cp -r "$source/examples/kvcheck-slips" "$work/example"
awk '/^cd examples\/kvcheck-slips && \.\.\/\.\.\/build\/kvcheck data$/ { found = 1 }
     found && /^```text$/ { inside = 1; next }
     inside && /^```$/ { exit }
     inside { print }' "$guide" >"$work/expected"
[ -s "$work/expected" ] || { echo "kvcheck_sample: no sample report in $guide"; exit 1; }
status=0
(cd "$work/example" && LC_ALL=C.UTF-8 "$kvcheck" data >"$work/got") || status=$?
[ $status -eq 1 ] || { echo "kvcheck_sample: exit status $status, the guide's example has warnings"; exit 1; }
diff -u "$work/expected" "$work/got"
[ ! -e "$work/example/temp.txt" ] || { echo "kvcheck_sample: kvcheck wrote temp.txt"; exit 1; }
rm -rf "$work"
