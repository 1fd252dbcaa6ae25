#!/usr/bin/env bash
# kvcal stopped by signals on the real disk: two stop signals sent back to back, in both orders,
# end the run with the first one's status; a stop signal sent to one of the run's other threads
# (tgkill) stops it as one sent to the process does; a stop signal after "end" changes nothing
# (KVCAL_LINGERING waits after its run until told to go on). Every stopped run leaves the older
# temp.txt and nothing else; a complete one leaves the whole new output.
# Usage: stop_signals.sh KVCAL KVCAL_LINGERING WORK
set -u
kvcal=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
lingering=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
work=$3
rm -rf "$work"
mkdir -p "$work"
failures=0
passed=0

# A drawing large enough that a run is caught while it writes (45 MB, read in segments by more
# than one thread on two processors or more), and a small one.
page=$'hq\r\ncn1\r\nch 60 20 1 0 "$1995/12 21111113\r\n'
for _ in $(seq 1 200); do page+=$'ch 0 0 1 0 "!d05\r\nch 0 0 1 0 "\\w3\r\nlc 0 0 210 297 0 0\r\n'; done
big=$work/big-drawing
printf '%s' "$page" >"$big"
for _ in $(seq 1 12); do cat "$big" "$big" >"$big.2" && mv "$big.2" "$big"; done
older=$work/older
printf 'hd\r\nan older drawing\r\n' >"$older"

fail() {
  echo "FAIL $name: $*"
  failures=$((failures + 1))
}

# A fresh folder with the drawing DRAWING (a hard link to it) and an older temp.txt.
setup() {
  dir=$work/$1
  mkdir -p "$dir"
  ln "$2" "$dir/xch_temp.txt"
  cp "$older" "$dir/temp.txt"
}

# What the folder holds besides the drawing: the older temp.txt and nothing else.
only_older() {
  [ "$(cd "$dir" && ls -A | LC_ALL=C sort | tr '\n' ' ')" = "temp.txt xch_temp.txt " ] ||
    fail "left behind: $(cd "$dir" && ls -A | tr '\n' ' ')"
  cmp -s "$dir/temp.txt" "$older" || fail "the older temp.txt changed"
}

# Starts kvcal in $dir in the background (its pid in $pid, job control so that SIGINT is not
# ignored) and waits until it holds its output open; false when it ended before.
start_writing() {
  set -m
  (cd "$dir" && exec "$kvcal" >"$dir.out" 2>"$dir.err") &
  pid=$!
  set +m
  local real i
  real=$(cd "$dir" && pwd -P)
  for i in $(seq 1 4000); do
    [ -n "$(find /proc/"$pid"/fd -lname "$real/#*" -o -lname "$real/kv*.tmp*" 2>/dev/null)" ] &&
      return 0
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.005
  done
  return 1
}

# --- Two stop signals back to back, each order, several rounds: the first one's status.
pairs=(TERM:INT INT:TERM HUP:TERM TERM:HUP INT:HUP HUP:INT)
for round in 1 2 3; do
  for pair in "${pairs[@]}"; do
    first=${pair%:*} second=${pair#*:}
    name="SIG$first then SIG$second, round $round"
    # A run that a fast machine ended before the signals came is made again.
    for attempt in 1 2 3; do
      rm -rf "$work/pair-$round-$first-$second"
      setup "pair-$round-$first-$second" "$big"
      if ! start_writing; then
        wait $pid 2>/dev/null
        status=unseen
        continue
      fi
      kill -s "$first" $pid 2>/dev/null
      kill -s "$second" $pid 2>/dev/null
      wait $pid 2>/dev/null
      status=$?
      [ $status = 0 ] && [ "$(cat "$dir.out")" = end ] && status=ended && continue
      # Two signals that reach the run together in the instant of the rename are taken lowest
      # number first, as the system delivers them: a run caught there is made again.
      [ $status = $((128 + $(kill -l "$second"))) ] && [ "$(kill -l "$second")" -lt "$(kill -l "$first")" ] &&
        [ $attempt -lt 3 ] && continue
      break
    done
    before=$failures
    case $status in
      unseen | ended) fail "the run ended before the signals reached it, three times" ;;
      *)
        [ $status = $((128 + $(kill -l "$first"))) ] || fail "status $status"
        only_older
        ;;
    esac
    [ $failures = "$before" ] && passed=$((passed + 1))
    rm -rf "$dir"
  done
done

# --- A stop signal sent to one of the run's other threads (tgkill), not to the process: the
# run is started by the sender, which signals the first thread besides the main one as soon as
# the system lists it, and ends with the run's status.
for sig in TERM INT HUP; do
  name="SIG$sig sent to a thread of the run's own"
  # A signal that reaches a thread as it ends its work is lost with the thread, and the run
  # completes (status 0): a run slowed down that much by the machine is made again.
  for attempt in 1 2 3; do
    rm -rf "$work/thread-$sig"
    setup "thread-$sig" "$big"
    (cd "$dir" && python3 -c 'import ctypes, os, subprocess, sys
libc = ctypes.CDLL(None, use_errno=True)
sig = int(sys.argv[2])
run = subprocess.Popen([sys.argv[1]], stdout=subprocess.DEVNULL)
sent = False
while run.poll() is None and not sent:
    try:
        tids = [int(t) for t in os.listdir("/proc/%d/task" % run.pid) if int(t) != run.pid]
    except OSError:
        break
    sent = any(libc.tgkill(run.pid, tid, sig) == 0 for tid in tids)
status = run.wait()
if not sent:
    sys.exit(77)
sys.exit(128 - status if status < 0 else status)' "$kvcal" "$(kill -l "$sig")")
    status=$?
    [ $status = 0 ] || break
  done
  if [ $status = 77 ]; then
    echo "skip $name: the run had no other thread (one processor)"
  else
    before=$failures
    [ $status = $((128 + $(kill -l "$sig"))) ] || fail "status $status"
    only_older
    [ $failures = "$before" ] && passed=$((passed + 1))
  fi
  rm -rf "$dir"
done

# --- Stop signals after "end": the run is complete, its status 0, the new temp.txt stays.
small=$work/small-drawing
printf '%s' "$page" >"$small"
mkdir -p "$work/reference" && ln "$small" "$work/reference/xch_temp.txt"
(cd "$work/reference" && "$kvcal" >/dev/null)
for signals in TERM INT:TERM HUP:HUP; do
  name="SIG${signals//:/ then SIG} after end"
  setup "after-end-${signals//:/-}" "$small"
  set -m
  (cd "$dir" && exec "$lingering" >"$dir.out" 2>"$dir.err") &
  pid=$!
  set +m
  for _ in $(seq 1 4000); do
    [ "$(cat "$dir.out")" = end ] && break
    sleep 0.005
  done
  for sig in ${signals//:/ }; do kill -s "$sig" $pid; done
  sleep 0.05
  touch "$dir/resume"
  wait $pid
  status=$?
  before=$failures
  [ $status = 0 ] || fail "status $status"
  [ "$(cat "$dir.out")" = end ] || fail "console '$(cat "$dir.out")'"
  cmp -s "$dir/temp.txt" "$work/reference/temp.txt" || fail "temp.txt is not the new output"
  [ $failures = "$before" ] && passed=$((passed + 1))
  rm -rf "$dir"
done

echo "stop signals: $passed passed, $failures failed"
[ $failures = 0 ] && rm -rf "$work"
[ $failures = 0 ]
