#!/usr/bin/env bash
# Memory does not grow with the drawing: kvcal runs on a drawing of about 64 MB that holds a
# 10 MB line, with annotation files whose lines are 10 MB long, and its peak resident memory
# stays under 8 MiB. Usage: flat_memory.sh KVCAL PEAK_MEMORY FIXTURE_XCH WORK [kvcheck]
# With "kvcheck", KVCAL is kvcheck, which explains the same files in a report and a page, written
# as they are made, that show findings which repeat a few times and then count them: both stay
# under 4 MB.
set -eu
kvcal=$1
peak=$2
fixture=$3
work=$4
rm -rf "$work"
mkdir -p "$work/data"
cd "$work"

cp "$fixture" page.txt
for _ in $(seq 1 14); do cat page.txt page.txt >double.txt && mv double.txt page.txt; done
long=$(head -c $((10 * 1024 * 1024)) /dev/zero | tr '\0' 'x')
{
  printf 'ch 0 0 1 0 "!5 %s\r\n' "$long"
  cat page.txt
  printf 'ch 0 0 1 0 "\\w5%s\r\n' "$long"
} >xch_temp.txt
rm page.txt
printf '12/23 %s\r\n12/24 eve\r\n' "$long" >data/kv_holdy.dat
printf '12/01 %s\r\n' "$long" >data/kv_tpics.95
printf '<SUN> %s\r\n12/14 $1960 %s' "$long" "$long" >data/kv_myhdy.dat

if [ "${5:-}" = kvcheck ]; then
  status=0
  "$peak" "$kvcal" --html page.html data >out.txt 2>err.txt || status=$?
  [ $status -eq 1 ] || { echo "kvcheck: status $status: $(tail -1 err.txt)"; exit 1; }
  [ ! -e temp.txt ] || { echo "kvcheck wrote temp.txt"; exit 1; }
  echo "kvcheck: $(tail -1 out.txt)"
  # Findings that repeat are counted, not shown again: the report and the page stay small.
  for f in out.txt page.html; do
    bytes=$(stat -c %s "$f")
    echo "kvcheck: $f of $bytes bytes"
    [ "$bytes" -lt $((4 * 1024 * 1024)) ] || { echo "kvcheck: $f grows with the drawing"; exit 1; }
  done
  grep -q 'more lines like this' out.txt || { echo "kvcheck: no count of lines like others"; exit 1; }
else
  "$peak" "$kvcal" data >out.txt 2>err.txt || { echo "kvcal failed: $(cat err.txt)"; exit 1; }
  [ "$(cat out.txt)" = end ] || { echo "console: $(cat out.txt)"; exit 1; }
fi
kib=$(sed -n 's/^peak resident memory: \([0-9]*\) KiB$/\1/p' err.txt)
size=$(stat -c %s xch_temp.txt)
echo "drawing of $((size / 1048576)) MB with 10 MB lines: peak resident memory $kib KiB"
[ -n "$kib" ] && [ "$kib" -lt 8192 ] || { echo "memory grows: $kib KiB"; exit 1; }
cd / && rm -rf "$work"
