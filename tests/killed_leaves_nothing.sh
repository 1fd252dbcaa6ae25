#!/usr/bin/env bash
# A Windows kvcal killed outright while it writes (as when its task is ended) leaves no file: its
# temporary file is marked for deletion from its creation until just before the rename, so the
# system removes it as the process's handles close. Runs the program through the emulator given
# (wine) on a drawing large enough to be caught while it writes, kills it as soon as its
# temporary file shows, and checks that the folder holds only the drawing and the older
# temp.txt. Usage: killed_leaves_nothing.sh WORK DRAWING KVCAL [EMULATOR...]
set -u
work=$1
page=$2
shift 2
rm -rf "$work"
mkdir -p "$work"
cd "$work" || exit 1
for _ in $(seq 1 400); do cat "$page"; done >xch_temp.txt
for _ in 1 2 3; do cat xch_temp.txt xch_temp.txt >double && mv double xch_temp.txt; done
printf 'hd\r\nan older drawing\r\n' >older
failures=0 caught=0
for round in 1 2 3 4 5; do
  cp older temp.txt
  "$@" >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 1 3000); do
    ls kv*.tmp >/dev/null 2>&1 && break
    kill -0 $pid 2>/dev/null || break
    sleep 0.01
  done
  if ls kv*.tmp >/dev/null 2>&1; then
    caught=$((caught + 1))
    kill -s KILL $pid 2>/dev/null
  fi
  wait $pid 2>/dev/null
  # The system closes a killed process's handles on its own time.
  for _ in $(seq 1 500); do
    ls kv*.tmp >/dev/null 2>&1 || break
    sleep 0.01
  done
  left=$(ls -A | grep -v -x -e xch_temp.txt -e temp.txt -e older)
  if [ -n "$left" ]; then
    echo "FAIL round $round: left behind: $left"
    failures=$((failures + 1))
  fi
  cmp -s temp.txt older || [ "$(head -c 4 temp.txt)" = $'hd\r\n' ] || {
    echo "FAIL round $round: temp.txt is neither the older one nor an output"
    failures=$((failures + 1))
  }
done
echo "killed outright while writing: $caught of 5 runs caught, $failures failed"
[ $caught -gt 0 ] || { echo "FAIL no run was caught while it wrote"; exit 1; }
[ $failures = 0 ] && cd / && rm -rf "$work"
[ $failures = 0 ]
