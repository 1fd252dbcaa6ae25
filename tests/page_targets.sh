#!/usr/bin/env bash
# kvcheck's page on the real disk, at names that reach a file of a run some other way than by its
# name: a link to the drawing, temp.txt or a data file, a chain of links, a hard link, a folder
# reached through a link or through a bind mount (in a mount namespace of the test's own, where
# the system allows one), the data files of the drawing's month under --month; and at names where
# a file of the user's or an older page stands. A refused page is status 2 with one line, and
# every file of the folder stays as it was; a page written replaces a link, never writes through
# it.
# Usage: page_targets.sh KVCHECK WORK
set -u
kvcheck=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
work=$2
rm -rf "$work"
mkdir -p "$work"
failures=0
passed=0

mark='<meta name="generator" content="kvcheck">'

# A fresh folder for the case: the drawing of December 1995, temp.txt, the data files of that
# month, of the months beside it and of June 2030, and, in another folder, an older page and a
# file of the user's.
setup() {
  dir=$work/$1
  mkdir -p "$dir/data" "$dir/elsewhere"
  printf 'ch 0 0 1 0 "$1995/12 21111113\r\nch 0 0 1 0 "!d05\r\n' >"$dir/xch_temp.txt"
  printf 'an older output\r\n' >"$dir/temp.txt"
  for f in kv_holdy.dat kv_holdy.95 kv_holdy.96 kv_tpics.95 kv_myhdy.dat kv_holdy.130 \
    kv_tpics.130; do
    printf '12/23 %s\r\n' "$f" >"$dir/data/$f"
  done
  printf '<!DOCTYPE html>\n<html>\n<head>\n%s\n</head>\n</html>\n' "$mark" >"$dir/elsewhere/old.html"
  printf 'my notes\n' >"$dir/elsewhere/notes.txt"
}

# What the folder holds: every entry with its type, a link's target and a file's checksum.
state() {
  (cd "$dir" && find . -mindepth 1 -printf '%y %p %l\n' | LC_ALL=C sort &&
    find . -type f -exec md5sum {} + | LC_ALL=C sort -k2)
}

fail() {
  echo "FAIL $name: $*"
  failures=$((failures + 1))
}

# Each case: its name, what the folder gets first (a command run in it), kvcheck's arguments
# (split at spaces), the status and what the one line on standard error says after "refused: ".
w=", which the page would replace"
refused_cases=(
  "a link to the drawing|ln -s xch_temp.txt page.html|--html page.html data|it is a link to xch_temp.txt$w"
  "a link to temp.txt|ln -s \"\$PWD/temp.txt\" page.html|--html page.html data|it is a link to temp.txt$w"
  "a link to the holidays file|ln -s data/kv_holdy.dat page.html|--html page.html data|it is a link to data\\kv_holdy.dat$w"
  "a chain of links to the events file|ln -s data/kv_myhdy.dat two.html && ln -s two.html page.html|--html page.html data|it is a link to data\\kv_myhdy.dat$w"
  "a hard link to the drawing|ln xch_temp.txt page.html|--html page.html data|it is xch_temp.txt$w"
  "a hard link to the next year's holidays|ln data/kv_holdy.96 page.html|--html page.html data|it is data\\kv_holdy.96$w"
  "a folder reached through a link|ln -s data alias|--html alias/kv_tpics.95 data|it is data\\kv_tpics.95$w"
  "the drawing's topics under --month|ln -s data/kv_tpics.95 page.html|--month 2030/06 --html page.html data|it is a link to data\\kv_tpics.95$w"
  "the drawing's holidays under --month|ln data/kv_holdy.95 page.html|--month 2030/06 --html page.html data|it is data\\kv_holdy.95$w"
  "the holidays of the month asked for|ln -s data/kv_holdy.130 page.html|--month 2030/06 --html page.html data|it is a link to data\\kv_holdy.130$w"
  "a file of the user's|printf 'my own page\\n' >page.html|--html page.html data|it is a file kvcheck did not write (its head has no kvcheck mark), and the page replaces only its own; name a file that is not there yet, or one of kvcheck's pages"
)
for c in "${refused_cases[@]}"; do
  IFS='|' read -r name prepare args reason <<<"$c"
  setup "refused-$((passed + failures))"
  (cd "$dir" && eval "$prepare")
  before=$(state)
  # shellcheck disable=SC2086
  (cd "$dir" && exec "$kvcheck" $args >"$dir.out" 2>"$dir.err")
  status=$?
  page=$(sed -n 's/.*--html \([^ ]*\).*/\1/p' <<<"$args")
  ok=1
  [ $status = 2 ] || { fail "status $status, want 2"; ok=0; }
  [ "$(cat "$dir.err")" = "kvcheck: --html $page: refused: $reason" ] ||
    { fail "errors '$(cat "$dir.err")'"; ok=0; }
  [ ! -s "$dir.out" ] || { fail "a report was shown"; ok=0; }
  [ "$(state)" = "$before" ] || { fail "the folder changed"; ok=0; }
  [ $ok = 1 ] && passed=$((passed + 1))
done

# A bind mount of the data folder: the same files under another name that no link shows.
name="the holidays file through a bind mount"
setup bind-mount
mkdir "$dir/mnt"
if unshare -rm true 2>/dev/null; then
  before=$(state)
  (cd "$dir" && unshare -rm sh -c 'mount --bind data mnt && exec "$0" --html mnt/kv_holdy.dat data' \
    "$kvcheck" >"$dir.out" 2>"$dir.err")
  status=$?
  if [ $status = 2 ] && [ "$(cat "$dir.err")" = \
    'kvcheck: --html mnt/kv_holdy.dat: refused: it is data\kv_holdy.dat, which the page would replace' ] &&
    [ "$(state)" = "$before" ]; then
    passed=$((passed + 1))
  else
    fail "status $status, errors '$(cat "$dir.err")'"
  fi
else
  echo "skip $name: no mount namespace allowed here"
fi

# Pages written: over an older page of kvcheck's, and at a link (to an older page, to a file of
# the user's), which is replaced by the page while what it led to stays.
written_cases=(
  "over an older page|cp elsewhere/old.html page.html"
  "at a link to an older page|ln -s elsewhere/old.html page.html"
  "at a link to a file of the user's|ln -s elsewhere/notes.txt page.html"
  "at a dangling link|ln -s nowhere.html page.html"
)
for c in "${written_cases[@]}"; do
  IFS='|' read -r name prepare <<<"$c"
  setup "written-$((passed + failures))"
  (cd "$dir" && eval "$prepare")
  kept=$(cd "$dir" && md5sum elsewhere/* xch_temp.txt temp.txt data/*)
  (cd "$dir" && exec "$kvcheck" --html page.html data >"$dir.out" 2>"$dir.err")
  status=$?
  ok=1
  [ $status = 0 ] || { fail "status $status: $(cat "$dir.err")"; ok=0; }
  [ -f "$dir/page.html" ] && [ ! -L "$dir/page.html" ] || { fail "page.html is no file"; ok=0; }
  grep -qF "$mark" "$dir/page.html" && grep -qF '<h1>December 1995</h1>' "$dir/page.html" ||
    { fail "page.html is not the new page"; ok=0; }
  [ "$(cd "$dir" && md5sum elsewhere/* xch_temp.txt temp.txt data/*)" = "$kept" ] ||
    { fail "another file changed"; ok=0; }
  [ ! -e "$dir/nowhere.html" ] || { fail "written through the link"; ok=0; }
  [ $ok = 1 ] && passed=$((passed + 1))
done

echo "page targets: $passed passed, $failures failed"
[ $failures = 0 ] && rm -rf "$work"
[ $failures = 0 ]
