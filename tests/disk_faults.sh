#!/usr/bin/env bash
# Runs the kvcal executable as the host does on working directories that go wrong on the real
# disk: the output name taken by a directory, the output stopped midway by a file size limit or a
# full file system, the exchange file a directory, the data directory a file, the annotation files
# directories, a data file that cannot be read, a Shift_JIS data directory, a console that takes
# nothing, links planted at temporary names, two runs with one process number at once, runs
# stopped or killed while they write, storms of stop signals, a standard output whose reader has
# gone, the user's own files named like temporary files. Each case checks the exit status, the
# console, the one line on standard error, and that the directory holds afterwards exactly what it
# must (an older temp.txt untouched, no temporary file left). KVCAL_NAMED is kvcal writing
# through a named temporary file, as on a file system without unnamed files; KVCHECK meets the
# same faults with its report and its page.
# Usage: disk_faults.sh KVCAL WORK KVCAL_NAMED KVCHECK
set -u
kvcal=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
kvcal_named=$(cd "$(dirname "$3")" && pwd)/$(basename "$3")
kvcheck=$(cd "$(dirname "$4")" && pwd)/$(basename "$4")
work=$2
rm -rf "$work"
mkdir -p "$work"
failures=0
passed=0

drawing=$'hq\r\ncn1\r\nch 20 20 1 0 "\\y\r\nch 60 20 1 0 "$1995/12 21111113\r\nch 0 0 1 0 "!23\r\nch 0 0 1 0 "h23\r\n'
for _ in $(seq 1 200); do drawing+=$'ch 0 0 1 0 "!d05\r\nch 0 0 1 0 "\\w3\r\nlc 0 0 210 297 0 0\r\n'; done
older=$'hd\r\nan older drawing\r\n'
printf '%s' "$older" >"$work/older"

# A fresh working directory named after the case, holding the drawing.
setup() {
  dir=$work/$1
  mkdir -p "$dir"
  printf '%s' "$drawing" >"$dir/xch_temp.txt"
}

# listing DIR: every entry below DIR with its type, one a line, sorted.
listing() {
  (cd "$1" && find . -mindepth 1 -printf '%y %p\n' | LC_ALL=C sort)
}

fail() {
  echo "FAIL $name: $*"
  failures=$((failures + 1))
}

# check NAME STATUS CONSOLE ERRORS: the last run's status, console and standard error.
check() {
  name=$1
  local ok=1
  [ "$status" = "$2" ] || { fail "status $status, want $2"; ok=0; }
  [ "$(cat "$dir.out")" = "$3" ] || { fail "console '$(cat "$dir.out")', want '$3'"; ok=0; }
  [ "$(cat "$dir.err")" = "$4" ] || { fail "errors '$(cat "$dir.err")', want '$4'"; ok=0; }
  [ $ok = 1 ] && passed=$((passed + 1))
}

# Runs kvcal in $dir with the given arguments, through sh so that limits can be set first.
run_in() {
  local prelude=$1
  shift
  # Both streams go through pipes: a file size limit must not stop the messages themselves.
  (
    set -o pipefail
    cd "$dir" &&
      { { sh -c "$prelude"' exec "$0" "$@"' "${program:-$kvcal}" "$@" 2>&4 | cat >"$dir.out"; } 4>&1 |
        cat >"$dir.err"; }
  )
  status=$?
}

# Runs a program with its standard output a pipe whose reading end is already closed, with
# SIGPIPE as a shell would leave it; its status.
into_pipe_without_reader() {
  /usr/bin/python3 -c 'import os, subprocess, sys
r, w = os.pipe()
os.close(r)
sys.exit(subprocess.call(sys.argv[1:], stdout=w))' "$@"
}

# The output this drawing gives without any data files, for comparison.
setup reference
run_in ''
check "reference run" 0 "end" ""
reference_out=$(od -An -tx1 "$dir/temp.txt")

# --- temp.txt is a directory: the run fails and the directory stays as it was.
setup output-is-a-directory
mkdir "$dir/temp.txt" && touch "$dir/temp.txt/keep"
run_in ''
check "temp.txt is a directory" 3 "" "kvcal: temp.txt: Is a directory"
[ "$(listing "$dir")" = $'d ./temp.txt\nf ./temp.txt/keep\nf ./xch_temp.txt' ] ||
  fail "left behind: $(listing "$dir")"

# --- TEMP.TXT, a directory under another case, is the same name.
setup output-is-a-directory-in-upper-case
mkdir "$dir/TEMP.TXT"
run_in ''
check "TEMP.TXT is a directory" 3 "" "kvcal: temp.txt: Is a directory"
[ "$(listing "$dir")" = $'d ./TEMP.TXT\nf ./xch_temp.txt' ] || fail "left behind: $(listing "$dir")"

# --- Writing stops midway at a file size limit (SIGXFSZ left as the shell has it: kvcal itself
# must turn it into a write error). The older temp.txt stays as it was.
for blocks in 0 1 4; do
  setup "file-size-limit-$blocks"
  printf '%s' "$older" >"$dir/temp.txt"
  run_in "ulimit -f $blocks;"
  check "file size limit of $blocks blocks" 3 "" "kvcal: temp.txt: File too large"
  cmp -s "$dir/temp.txt" "$work/older" || fail "older temp.txt changed"
  [ "$(listing "$dir")" = $'f ./temp.txt\nf ./xch_temp.txt' ] || fail "left behind: $(listing "$dir")"
done

# --- The same with SIGXFSZ ignored by the caller.
setup file-size-limit-ignored-signal
run_in "trap '' XFSZ; ulimit -f 2;"
check "file size limit, SIGXFSZ ignored" 3 "" "kvcal: temp.txt: File too large"
[ "$(listing "$dir")" = $'f ./xch_temp.txt' ] || fail "left behind: $(listing "$dir")"

# --- A small file system that fills up midway through the output: a private tmpfs mount, where
# the system allows one, with all but 4 KiB of it taken.
setup full-file-system
mkdir "$dir/small"
unshare -m sh -c '
  mount -t tmpfs -o size=64k tmpfs "$1/small" 2>/dev/null || exit 99
  cd "$1/small" && cp ../xch_temp.txt . && printf "%s" "$2" >temp.txt || exit 98
  avail=$(df -B1 --output=avail . | tail -n 1)
  head -c $((avail - 4096)) /dev/zero >filler
  "$0" >"$1.out" 2>"$1.err"
  echo $? >"$1.status"
  ls -A >"$1.left"
  cmp -s temp.txt ../../older || echo changed >"$1.changed"
  ' "$kvcal" "$dir" "$older" 2>/dev/null
if [ -e "$dir.status" ]; then
  status=$(cat "$dir.status")
  check "full file system" 3 "" "kvcal: temp.txt: No space left on device"
  [ "$(cat "$dir.left")" = $'filler\ntemp.txt\nxch_temp.txt' ] || fail "left behind: $(cat "$dir.left")"
  [ ! -e "$dir.changed" ] || fail "older temp.txt changed"
else
  echo "skip full file system: no private tmpfs mount allowed here"
fi

# --- The exchange file is a directory: it counts as missing.
setup exchange-is-a-directory
rm "$dir/xch_temp.txt" && mkdir "$dir/xch_temp.txt"
printf '%s' "$older" >"$dir/temp.txt"
run_in ''
check "xch_temp.txt is a directory" 1 "miss!" "kvcal: xch_temp.txt: Is a directory"
cmp -s "$dir/temp.txt" "$work/older" || fail "older temp.txt changed"

# --- The data directory is a file: no annotation file can be found in it, so none is read.
setup data-is-a-file
printf '01/01 x\r\n' >"$dir/data"
run_in '' data
check "data directory is a file" 0 "end" 'kvcal: the data folder "data" is no folder: the calendar is drawn without its holidays, topics and events'
[ "$(od -An -tx1 "$dir/temp.txt")" = "$reference_out" ] || fail "output differs from a run without data"

# --- The annotation files are directories: each is skipped like a missing one.
setup annotations-are-directories
mkdir -p "$dir/data/kv_holdy.dat" "$dir/data/KV_HOLDY.95" "$dir/data/KV_TPICS.95" "$dir/data/kv_myhdy.dat"
run_in '' data
check "annotation files are directories" 0 "end" ""
[ "$(od -An -tx1 "$dir/temp.txt")" = "$reference_out" ] || fail "output differs from a run without data"

# --- An annotation file that is a device would never end: it is refused and skipped.
setup annotation-is-a-device
mkdir -p "$dir/data" && ln -s /dev/zero "$dir/data/kv_holdy.dat"
run_in '' data
check "annotation file is a device" 0 "end" ""
[ "$(od -An -tx1 "$dir/temp.txt")" = "$reference_out" ] || fail "output differs from a run without data"

# --- A data file that is there but cannot be read: a failure, the older temp.txt kept. The
# superuser reads anything, so it runs without the capabilities that let it.
setup data-file-unreadable
mkdir -p "$dir/data" && printf '12/23 holiday\r\n' >"$dir/data/kv_holdy.dat"
chmod 000 "$dir/data/kv_holdy.dat"
printf '%s' "$older" >"$dir/temp.txt"
unprivileged=''
[ "$(id -u)" = 0 ] && unprivileged='exec setpriv --bounding-set=-dac_override,-dac_read_search "$0" "$@";'
run_in "$unprivileged" data
check "data file cannot be read" 3 "" 'kvcal: data\kv_holdy.dat: Permission denied'
cmp -s "$dir/temp.txt" "$work/older" || fail "older temp.txt changed"
[ "$(listing "$dir")" = $'d ./data\nf ./data/kv_holdy.dat\nf ./temp.txt\nf ./xch_temp.txt' ] ||
  fail "left behind: $(listing "$dir")"
chmod 644 "$dir/data/kv_holdy.dat"

# --- A data directory that is there but cannot be read: kvcal and kvcheck both fail with the
# reason (kvcheck's report says it too), and kvcal keeps the older temp.txt.
setup data-folder-unreadable
mkdir -p "$dir/data" && printf '12/23 holiday\r\n' >"$dir/data/kv_holdy.dat"
chmod 000 "$dir/data"
printf '%s' "$older" >"$dir/temp.txt"
run_in "$unprivileged" data
check "data folder cannot be read" 3 "" 'kvcal: data\kv_holdy.dat: Permission denied'
cmp -s "$dir/temp.txt" "$work/older" || fail "older temp.txt changed"
program=$kvcheck run_in "$unprivileged" data
name="kvcheck, data folder cannot be read"
[ "$status" = 3 ] || fail "status $status, want 3"
grep -q -F 'data\kv_holdy.dat: error: cannot be read: Permission denied' "$dir.out" ||
  fail "the report does not say why: $(grep -F 'kv_holdy' "$dir.out")"
[ "$status" = 3 ] && passed=$((passed + 1))
chmod 755 "$dir/data"

# --- A data directory named in Shift_JIS whose bytes hold 0x5C as the second byte of a
# character: 予定表 is 97 5C 92 E8 95 5C. Its files are read, written with or without a backslash.
for arg in $'\x97\x5c\x92\xe8\x95\x5c' $'\x97\x5c\x92\xe8\x95\x5c\\'; do
  setup shift-jis-data-directory
  mkdir -p "$dir/"$'\x97\x5c\x92\xe8\x95\x5c'
  printf '12/23 holiday\r\n' >"$dir/"$'\x97\x5c\x92\xe8\x95\x5c/kv_holdy.dat'
  run_in '' "$arg"
  check "Shift_JIS data directory ($(printf '%s' "$arg" | od -An -tx1 | tr -d ' '))" 0 "end" ""
  grep -q 'holiday' "$dir/temp.txt" || fail "the holidays file in it was not read"
  rm -rf "$dir"
done

# --- "end" that cannot be printed: standard output full or closed. The finished temp.txt stays.
for how in full closed; do
  setup "console-$how"
  if [ $how = full ]; then
    (cd "$dir" && "$kvcal" >/dev/full 2>"$dir.err")
    status=$?
  else
    (cd "$dir" && "$kvcal" >&- 2>"$dir.err")
    status=$?
  fi
  : >"$dir.out"
  want_reason='No space left on device'
  [ $how = closed ] && want_reason='Bad file descriptor'
  check "standard output $how" 3 "" "kvcal: standard output: $want_reason"
  [ "$(od -An -tx1 "$dir/temp.txt")" = "$reference_out" ] || fail "temp.txt is not the finished output"
done

# --- Links planted where the temporary file of a run of this process number used to go
# (temp.txt.kvcal-PID.tmp): nothing is written through them, the victim keeps its bytes and
# temp.txt is a file of its own with the right output.
for kind in symbolic hard; do
  setup "planted-$kind-link"
  printf 'precious\n' >"$work/victim-$kind"
  flag=-s
  [ $kind = hard ] && flag=''
  run_in "ln $flag '$work/victim-$kind' temp.txt.kvcal-\$\$.tmp;"
  check "$kind link planted at the process's name" 0 "end" ""
  [ "$(cat "$work/victim-$kind")" = precious ] || fail "the victim was written through the link"
  [ -f "$dir/temp.txt" ] && [ ! -L "$dir/temp.txt" ] || fail "temp.txt is no file of its own"
  [ "$(od -An -tx1 "$dir/temp.txt")" = "$reference_out" ] || fail "output differs from the reference"
done

# --- Links planted at names of kvcal's own temporary pattern, pointing at a victim: no run
# follows, removes or replaces them, and the run is right.
for program in "$kvcal" "$kvcal_named"; do
  setup "planted-links-at-temporary-names-${program##*/}"
  printf 'precious\n' >"$work/victim-pattern"
  ln -s "$work/victim-pattern" "$dir/kv000001.tmp"
  ln "$work/victim-pattern" "$dir/kv000002.tmp"
  run_in ''
  check "links at temporary names (${program##*/})" 0 "end" ""
  [ "$(cat "$work/victim-pattern")" = precious ] || fail "the victim was changed"
  [ "$(listing "$dir")" = $'f ./kv000002.tmp\nf ./temp.txt\nf ./xch_temp.txt\nl ./kv000001.tmp' ] ||
    fail "left behind: $(listing "$dir")"
  rm -f "$work/victim-pattern"
done

# --- The user's own files named like temporary files, in either case of letters, read-only or
# held with a lock, are never touched by a run, whichever way it makes its output, nor by
# kvcheck writing its page there.
users_files=(kv123456.tmp KVABCDEF.TMP kvreadon.tmp kvlocked.tmp)
for program in "$kvcal" "$kvcal_named"; do
  setup "users-files-${program##*/}"
  for n in "${users_files[@]}"; do printf "the user's %s\n" "$n" >"$dir/$n"; done
  chmod 444 "$dir/kvreadon.tmp"
  flock "$dir/kvlocked.tmp" sleep 2 &
  locker=$!
  sleep 0.2
  run_in ''
  check "the user's files named like temporary files (${program##*/})" 0 "end" ""
  (cd "$dir" && "$kvcheck" --html page.html >/dev/null 2>&1)
  wait $locker
  for n in "${users_files[@]}"; do
    [ "$(cat "$dir/$n" 2>/dev/null)" = "the user's $n" ] || fail "$n was changed or removed"
  done
  [ "$(listing "$dir" | wc -l)" = 7 ] || fail "left behind: $(listing "$dir")"
done
unset program

# --- A standard output whose reader has gone: a write error like any other (status 3 and the
# reason), not the end of the process; the finished temp.txt stays.
setup broken-pipe
(cd "$dir" && into_pipe_without_reader "$kvcal" 2>"$dir.err")
status=$?
: >"$dir.out"
check "standard output a pipe without reader" 3 "" "kvcal: standard output: Broken pipe"
[ "$(od -An -tx1 "$dir/temp.txt")" = "$reference_out" ] || fail "temp.txt is not the finished output"

# --- kvcheck's report that cannot reach its reader (standard output full, closed, a pipe whose
# reader has gone) is status 3 with the reason, and the page it was writing is not left.
for how in full closed pipe; do
  setup "kvcheck-console-$how"
  case $how in
    full) (cd "$dir" && exec "$kvcheck" --html page.html >/dev/full 2>"$dir.err"); status=$? ;;
    closed) (cd "$dir" && exec "$kvcheck" --html page.html >&- 2>"$dir.err"); status=$? ;;
    pipe) (cd "$dir" && into_pipe_without_reader "$kvcheck" --html page.html 2>"$dir.err"); status=$? ;;
  esac
  : >"$dir.out"
  declare -A reasons=([full]='No space left on device' [closed]='Bad file descriptor' [pipe]='Broken pipe')
  check "kvcheck, standard output $how" 3 "" "kvcheck: standard output: ${reasons[$how]}"
  [ "$(listing "$dir")" = 'f ./xch_temp.txt' ] || fail "left behind: $(listing "$dir")"
done

# --- kvcheck's page stopped midway at a file size limit: status 3 with the reason, nothing left.
setup kvcheck-file-size-limit
program=$kvcheck run_in "ulimit -f 0;" --html page.html
name="kvcheck, page at a file size limit"
[ "$status" = 3 ] || fail "status $status, want 3"
[ "$(cat "$dir.err")" = "kvcheck: page.html: File too large" ] || fail "errors '$(cat "$dir.err")'"
[ "$(listing "$dir")" = 'f ./xch_temp.txt' ] || fail "left behind: $(listing "$dir")"
[ "$status" = 3 ] && passed=$((passed + 1))

# A drawing large enough that a run is caught while it writes (45 MB, its output 55 MB), and the
# output it gives.
big=$work/big-drawing
printf '%s' "$drawing" >"$big"
for _ in $(seq 1 12); do cat "$big" "$big" >"$big.2" && mv "$big.2" "$big"; done
mkdir -p "$work/big-reference" && ln "$big" "$work/big-reference/xch_temp.txt"
(cd "$work/big-reference" && "$kvcal" >/dev/null)
big_reference=$work/big-reference/temp.txt

# A fresh working directory holding the large drawing (a link to it) and an older temp.txt.
setup_big() {
  dir=$work/$1
  mkdir -p "$dir"
  ln "${2:-$big}" "$dir/xch_temp.txt"
  printf '%s' "$older" >"$dir/temp.txt"
}

# Bytes of the files in $dir besides the drawing and temp.txt: what runs left behind.
leftover_bytes() {
  local total=0 f
  for f in "$dir"/* "$dir"/.[!.]*; do
    [ -f "$f" ] || continue
    case ${f##*/} in xch_temp.txt | temp.txt) ;; *) total=$((total + $(stat -c %s "$f"))) ;; esac
  done
  echo $total
}

# Waits until the run $pid in $dir holds its output open: an unnamed file of $dir or a temporary
# file there, as the system's table of the process's descriptors shows it; false after 20 s.
await_output() {
  local i real
  real=$(cd "$dir" && pwd -P)
  for i in $(seq 1 4000); do
    [ -n "$(find /proc/"$pid"/fd -lname "$real/#*" -o -lname "$real/kv*.tmp*" 2>/dev/null)" ] &&
      return 0
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.005
  done
  return 1
}

# Starts PROGRAM in $dir in the background (its pid in $pid) and waits until it holds its output
# open, starting it again (up to three times) when a busy machine let a run end before it was
# seen; false when none was caught.
start_and_await_output() {
  local attempt
  for attempt in 1 2 3; do
    set -m
    (cd "$dir" && exec "$@" >"$dir.out" 2>"$dir.err") &
    pid=$!
    set +m
    await_output && return 0
    wait $pid 2>/dev/null
    [ -e "$work/older" ] && [ -e "$dir/temp.txt" ] && cp "$work/older" "$dir/temp.txt"
  done
  return 1
}

# The run's temp.txt is either the older one or the whole new output.
older_or_whole() {
  cmp -s "$dir/temp.txt" "$work/older" || cmp -s "$dir/temp.txt" "${1:-$big_reference}" ||
    fail "temp.txt is neither the older one nor the whole output"
}

# --- Two runs at once in one folder, each with the process number 1 (each in a process namespace
# of its own, as in two containers): each writes its own temporary file, both end with "end", and
# temp.txt is the whole output.
if unshare -pf --mount-proc true 2>/dev/null; then
  for program in "$kvcal" "$kvcal_named"; do
    setup_big "same-process-number-${program##*/}"
    for side in a b; do
      (cd "$dir" && unshare -pf sh -c 'exec "$0"' "$program" >"$dir.$side.out" 2>"$dir.$side.err"
       echo $? >"$dir.$side.status") &
    done
    wait
    for side in a b; do
      status=$(cat "$dir.$side.status")
      cp "$dir.$side.out" "$dir.out" && cp "$dir.$side.err" "$dir.err"
      check "two runs with process number 1 (${program##*/}), run $side" 0 "end" ""
    done
    cmp -s "$dir/temp.txt" "$big_reference" || fail "temp.txt is not the whole output"
    [ "$(leftover_bytes)" = 0 ] || fail "left behind: $(leftover_bytes) bytes"
    rm -rf "$dir"
  done
else
  echo "skip two runs with one process number: no process namespace allowed here"
fi

# --- Runs stopped by a signal while they write: the temporary file goes with them, the older
# temp.txt stays, and the status is the signal's.
killed_left=0
for program in "$kvcal" "$kvcal_named"; do
  for sig in TERM INT HUP; do
    setup_big "stopped-by-$sig-${program##*/}"
    # Job control, so that the run in the background does not have SIGINT ignored.
    name="stopped by SIG$sig (${program##*/})"
    if start_and_await_output "$program"; then
      kill -s $sig $pid
      wait $pid 2>/dev/null
      status=$?
      check "$name while writing" $((128 + $(kill -l $sig))) "" ""
      left=$(leftover_bytes)
      killed_left=$((killed_left + left))
      [ "$left" = 0 ] || fail "left behind: $left bytes"
      cmp -s "$dir/temp.txt" "$work/older" || fail "older temp.txt changed"
      [ "$(listing "$dir")" = $'f ./temp.txt\nf ./xch_temp.txt' ] || fail "left behind: $(listing "$dir")"
    else
      wait $pid
      fail "no output seen while the run wrote"
    fi
    rm -rf "$dir"
  done
done
echo "left behind by runs stopped by SIGTERM, SIGINT, SIGHUP: $killed_left bytes"

# --- kvcheck stopped while it writes its page: the status is the signal's, and no page or
# temporary file is left.
for sig in TERM HUP; do
  setup_big "kvcheck-stopped-by-$sig"
  rm "$dir/temp.txt"
  name="kvcheck stopped by SIG$sig while writing its page"
  if start_and_await_output "$kvcheck" --html page.html; then
    kill -s $sig $pid
    wait $pid 2>/dev/null
    status=$?
    [ $status = $((128 + $(kill -l $sig))) ] || fail "status $status"
    [ "$(listing "$dir")" = 'f ./xch_temp.txt' ] || fail "left behind: $(listing "$dir")"
    [ $status = $((128 + $(kill -l $sig))) ] && passed=$((passed + 1))
  else
    wait $pid
    fail "no page seen while kvcheck wrote"
  fi
  rm -rf "$dir"
done

# --- Storms of stop signals on a drawing of many segments (threads where the machine has more
# than one processor), sent at once at random moments of the run: the temporary file goes
# once, whichever thread the signals reach, the status is that of the signal taken first, and
# temp.txt is the older one or the whole new output.
storm=$work/storm-drawing
printf '%s' "$drawing" >"$storm"
for _ in $(seq 1 9); do cat "$storm" "$storm" >"$storm.2" && mv "$storm.2" "$storm"; done
mkdir -p "$work/storm-reference" && ln "$storm" "$work/storm-reference/xch_temp.txt"
(cd "$work/storm-reference" && "$kvcal" >/dev/null)
storms=(TERM:TERM TERM:INT:HUP:TERM HUP:HUP:HUP INT:TERM)
storm_runs=0 storm_failures=$failures
for round in $(seq 1 100); do
  for program in "$kvcal" "$kvcal_named"; do
    signals=${storms[$((round % ${#storms[@]}))]}
    setup_big "storm-$round-${program##*/}" "$storm"
    set -m
    (cd "$dir" && exec "$program" >/dev/null 2>"$dir.err") &
    pid=$!
    set +m
    sleep "0.0$((RANDOM % 10))"
    for sig in ${signals//:/ }; do kill -s "$sig" $pid 2>/dev/null; done
    wait $pid 2>/dev/null
    status=$?
    storm_runs=$((storm_runs + 1))
    name="storm $signals, round $round (${program##*/})"
    # Signals pending together are taken lowest number first: the status is one of the storm's.
    want=" 0 "
    for sig in ${signals//:/ }; do want+="$((128 + $(kill -l "$sig"))) "; done
    [[ "$want" == *" $status "* ]] || fail "status $status"
    [ "$(leftover_bytes)" = 0 ] || fail "left behind: $(leftover_bytes) bytes"
    [ "$(listing "$dir")" = $'f ./temp.txt\nf ./xch_temp.txt' ] || fail "left behind: $(listing "$dir")"
    older_or_whole "$work/storm-reference/temp.txt"
    rm -rf "$dir"
  done
done
[ $failures = "$storm_failures" ] && passed=$((passed + 1))
echo "storms of stop signals: $storm_runs runs"

# --- Runs killed outright (SIGKILL) at random moments: kvcal, whose temporary file has no name,
# leaves nothing, and temp.txt is the older one or the whole new output. The one exception is a
# kill in the instant between the two calls that name the finished file and rename it onto
# temp.txt: the whole new output then stays under its temporary name beside the older temp.txt.
kill_failures=$failures between=0
for round in $(seq 1 30); do
  setup_big "killed-$round" "$storm"
  (cd "$dir" && exec "$kvcal" >/dev/null 2>&1) &
  pid=$!
  sleep "0.0$((RANDOM % 10))"
  kill -s KILL $pid 2>/dev/null
  wait $pid 2>/dev/null
  name="killed outright, round $round"
  named=$(cd "$dir" && ls kv??????.tmp 2>/dev/null)
  if [ -n "$named" ] && [ "$(listing "$dir")" = "f ./$named"$'\nf ./temp.txt\nf ./xch_temp.txt' ] &&
    cmp -s "$dir/$named" "$work/storm-reference/temp.txt" && cmp -s "$dir/temp.txt" "$work/older"; then
    between=$((between + 1))
  else
    [ "$(listing "$dir")" = $'f ./temp.txt\nf ./xch_temp.txt' ] || fail "left behind: $(listing "$dir")"
    older_or_whole "$work/storm-reference/temp.txt"
  fi
  rm -rf "$dir"
done
[ $failures = "$kill_failures" ] && passed=$((passed + 1))
echo "killed outright at random moments: 30 runs, $between between naming and renaming"

# --- A run through a named temporary file killed outright leaves that file (kv, six letters or
# digits, .tmp, beside temp.txt) for the user: the next run leaves it alone too.
setup_big killed-outright-named
if start_and_await_output "$kvcal_named"; then
  kill -s KILL $pid
  wait $pid 2>/dev/null
  left=$(cd "$dir" && ls kv??????.tmp 2>/dev/null)
  [ -n "$left" ] || fail "no temporary file left by the named run killed outright"
  run_in ''
  check "the run after one killed outright" 0 "end" ""
  [ "$(cd "$dir" && ls kv??????.tmp 2>/dev/null)" = "$left" ] || fail "the file left was touched"
  cmp -s "$dir/temp.txt" "$big_reference" || fail "temp.txt is not the whole output"
else
  wait $pid
  name="killed outright (named)" && fail "no output seen while the run wrote"
fi
rm -rf "$dir"

# --- A racer renames files it holds onto names of the temporary pattern while runs write in
# the folder: none of its files is lost or changed.
setup racer
(
  for i in $(seq 1 300); do
    printf 'held %s\n' "$i" >"$dir/held-$i"
    flock "$dir/held-$i" mv "$dir/held-$i" "$dir/kv$(printf '%06d' "$i").tmp"
  done
) &
racer=$!
for _ in $(seq 1 20); do (cd "$dir" && "$kvcal" >/dev/null 2>&1); done
wait $racer
lost=0
for i in $(seq 1 300); do
  [ "$(cat "$dir/kv$(printf '%06d' "$i").tmp" 2>/dev/null)" = "held $i" ] || lost=$((lost + 1))
done
name="racer renaming held files onto temporary names"
[ $lost = 0 ] && passed=$((passed + 1)) || fail "$lost of 300 files lost"

# --- A run that is only paused keeps its temporary file while another run in the folder ends,
# and both outputs come out whole.
setup_big paused-run
(cd "$dir" && exec "$kvcal_named" >"$dir.paused.out" 2>"$dir.paused.err") &
pid=$!
if await_output; then
  kill -s STOP $pid
  # A stop is delivered on the system's own time: measured once every thread of the run stands.
  for _ in $(seq 1 2000); do
    grep -qv '^T$' <(for t in /proc/"$pid"/task/*/stat; do cut -d' ' -f3 "$t"; done) || break
    sleep 0.005
  done
  held=$(leftover_bytes)
  run_in ''
  check "a run beside a paused one" 0 "end" ""
  [ "$(leftover_bytes)" = "$held" ] || fail "the paused run's temporary file was touched"
  kill -s CONT $pid
  wait $pid
  status=$?
  cp "$dir.paused.out" "$dir.out" && cp "$dir.paused.err" "$dir.err"
  check "the paused run, resumed" 0 "end" ""
  cmp -s "$dir/temp.txt" "$big_reference" || fail "temp.txt is not the whole output"
  [ "$(leftover_bytes)" = 0 ] || fail "left behind: $(leftover_bytes) bytes"
else
  wait $pid
  name="paused run" && fail "no output seen while the run wrote"
fi
rm -rf "$dir" "$work/big-reference" "$work/storm-reference"

echo "disk faults: $passed passed, $failures failed"
[ $failures = 0 ] && rm -rf "$work"
[ $failures = 0 ]
