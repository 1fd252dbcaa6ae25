#!/usr/bin/env bash
# Runs the kvcal executable as the host does on working directories that go wrong on the real
# disk: the output name taken by a directory, the output stopped midway by a file size limit or a
# full file system, the exchange file a directory, the data directory a file, the annotation files
# directories. Each case checks the exit status, the console, the one line on standard error, and
# that the directory holds afterwards exactly what it must (an older temp.txt untouched, no
# temporary file left). Usage: disk_faults.sh KVCAL WORK
set -u
kvcal=$1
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
      { { sh -c "$prelude"' exec "$0" "$@"' "$kvcal" "$@" 2>&4 | cat >"$dir.out"; } 4>&1 |
        cat >"$dir.err"; }
  )
  status=$?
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
check "data directory is a file" 0 "end" ""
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

echo "disk faults: $passed passed, $failures failed"
[ $failures = 0 ] && rm -rf "$work"
[ $failures = 0 ]
