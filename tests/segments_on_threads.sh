#!/usr/bin/env bash
# Drawings of many segments through the real executable, on as many threads as it takes, held to
# two processors (taskset), where two threads share the transformation, and held to one, where it
# uses no thread:
#   - a fixture's page 400 times over gives the header record and the fixture's expected page
#     400 times over, since every page starts with its own text type;
#   - the page with long lines and stray carriage returns between its copies gives the same bytes
#     either way.
# Usage: segments_on_threads.sh KVCAL FIXTURE_DIR WORK
set -eu
kvcal=$1
fixture=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
cd "$work"

# run NAME DRAWING: kvcal on DRAWING in directory NAME, with the fixture's data, as it is and
# held to two processors and to one; temp.txt of each in NAME/threads, NAME/two and NAME/one.
run() {
  for how in threads two one; do
    mkdir -p "$1/$how"
    cp "$2" "$1/$how/xch_temp.txt"
    cp -r "$fixture/in/data" "$1/$how/data"
    case $how in
      one) hold="taskset -c 0" ;;
      two) hold="taskset -c 0,1" ;;
      *) hold= ;;
    esac
    (cd "$1/$how" && $hold "$kvcal" data >console.txt)
    [ "$(cat "$1/$how/console.txt")" = end ] || { echo "$1 $how: console $(cat "$1/$how/console.txt")"; exit 1; }
  done
}

for _ in $(seq 1 400); do cat "$fixture/in/xch_temp.txt"; done >pages.txt
{ printf 'hd\r\n'; for _ in $(seq 1 400); do tail -c +5 "$fixture/temp.txt"; done; } >want.txt
run pages pages.txt
cmp pages/threads/temp.txt want.txt || { echo "pages with threads: not the expected bytes"; exit 1; }
cmp pages/two/temp.txt want.txt || { echo "pages on two processors: not the expected bytes"; exit 1; }
cmp pages/one/temp.txt want.txt || { echo "pages on one thread: not the expected bytes"; exit 1; }
echo "pages: the expected $(stat -c %s want.txt) bytes with threads, two threads and none"

long=$(head -c 70000 /dev/zero | tr '\0' 'x')
for i in $(seq 1 200); do
  cat "$fixture/in/xch_temp.txt"
  [ $((i % 7)) -eq 0 ] && printf 'ch 0 0 1 0 "!5 %s\r\n' "$long"
  [ $((i % 11)) -eq 0 ] && printf 'lc\r\r\nch "h23\r\n'
done >mixed.txt
run mixed mixed.txt
cmp mixed/threads/temp.txt mixed/one/temp.txt || { echo "mixed: threads and one thread differ"; exit 1; }
cmp mixed/two/temp.txt mixed/one/temp.txt || { echo "mixed: two processors and one differ"; exit 1; }
echo "mixed: the same $(stat -c %s mixed/one/temp.txt) bytes with threads, two threads and none"
cd / && rm -rf "$work"
