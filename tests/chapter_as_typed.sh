#!/usr/bin/env bash
# A chapter of a guide run as a reader types it, in order, from an empty folder: every ```sh block
# of the chapter is a command line (or several) typed into a shell, with kvcal and kvcheck on the
# PATH as they are once installed; a ```text block right after a ```sh block is what those
# commands print, each of its lines found in that order among the lines they print (the chapter
# may leave lines out, and shows "..." for that nowhere). Any chapter written in this form runs
# here, whatever its language: the chapter is named by its heading.
# Usage: chapter_as_typed.sh GUIDE "HEADING" KVCAL KVCHECK WORK
set -euo pipefail
guide=$1 heading=$2 kvcal=$3 kvcheck=$4 work=$5
rm -rf "$work" && mkdir -p "$work/bin" "$work/home"
ln -s "$kvcal" "$work/bin/kvcal"
ln -s "$kvcheck" "$work/bin/kvcheck"
# The chapter's blocks, each a file of its own: NNN.sh, NNN.text.
awk -v heading="$heading" -v out="$work/blocks" '
  BEGIN { system("mkdir -p \"" out "\"") }
  $0 == heading { inside = 1; next }
  inside && /^## / { inside = 0 }
  !inside { next }
  block == "" && /^```sh$/ { n++; block = sprintf("%s/%03d.sh", out, n); printf "" > block; next }
  block == "" && /^```text$/ && last == "sh" { block = sprintf("%s/%03d.text", out, n); printf "" > block; next }
  block != "" && /^```$/ { close(block); last = (block ~ /\.sh$/) ? "sh" : "text"; block = ""; next }
  block != "" { print > block; next }
  /^```/ { last = "" }
  /[^ ]/ { if (last == "text") last = "" }
' "$guide"
ls "$work/blocks"/*.sh >/dev/null 2>&1 || { echo "chapter_as_typed: no commands under $heading"; exit 1; }
cd "$work/home"
status=0
for commands in "$work/blocks"/*.sh; do
  got="${commands%.sh}.got"
  # Each block starts in the folder the one before it left (a "cd" of the chapter holds on).
  where=$(cat "$work/where" 2>/dev/null || pwd)
  PATH="$work/bin:$PATH" LC_ALL=C.UTF-8 bash -c 'cd "$1" && source "$2"; pwd >"$3"' _ \
    "$where" "$commands" "$work/where" >"$got" 2>&1 || true
  shown="${commands%.sh}.text"
  [ -f "$shown" ] || continue
  # Each shown line, in order, among the lines printed.
  if ! awk 'NR == FNR { want[++n] = $0; next } i < n && $0 == want[i + 1] { i++ }
            END { if (i < n) { print "not printed: " want[i + 1]; exit 1 } }' "$shown" "$got"; then
    echo "chapter_as_typed: $(basename "$commands"): what the chapter shows is not what it prints:"
    sed 's/^/  /' "$commands"
    echo "printed:"
    sed 's/^/  /' "$got"
    status=1
  fi
done
[ $status -eq 0 ] && rm -rf "$work"
exit $status
