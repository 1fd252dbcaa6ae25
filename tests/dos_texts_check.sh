#!/usr/bin/env bash
# The DOS package's documents as a DOS screen shows them: every line ends in CR LF and has at most
# 78 columns (bytes: a Shift_JIS double-byte character takes two columns), the top folder's
# README.TXT and LICENSE.TXT are ASCII, every other .TXT valid Shift_JIS (code page 932); no Markdown is left
# (no code fence, no link's brackets).
# Usage: dos_texts_check.sh FOLDER   (the package's KVCAL folder, or the texts made for it)
set -euo pipefail
cd "$1"
fails=0
fail() { echo "FAIL $*"; fails=$((fails + 1)); }
mapfile -t texts < <(find . -iname '*.txt' -path '*' | grep -viE '/(xch_temp|temp)\.txt$' | sort)
[ ${#texts[@]} -ge 5 ] || fail "only ${#texts[@]} documents: ${texts[*]}"
for f in "${texts[@]}"; do
  [ -s "$f" ] || { fail "$f is empty"; continue; }
  if LC_ALL=C grep -naq $'[^\r]$' "$f" || [ "$(tail -c 2 "$f" | od -An -tx1 | tr -d ' ')" != 0d0a ]; then
    fail "$f has lines without CR LF"
  fi
  wide=$(LC_ALL=C awk '{ sub(/\r$/, ""); if (length($0) > 78) { print FNR ": " length($0) " columns"; exit } }' "$f")
  [ -z "$wide" ] || fail "$f line $wide"
  case "$f" in
    ./README.TXT | ./LICENSE.TXT)
      ! LC_ALL=C grep -naqP '[^\x00-\x7F]' "$f" || fail "$f is not ASCII: $(LC_ALL=C grep -naP '[^\x00-\x7F]' "$f" | head -1)" ;;
    *)
      iconv -f CP932 -t UTF-8 "$f" >/dev/null 2>&1 || fail "$f is not Shift_JIS" ;;
  esac
  ! LC_ALL=C grep -naqE '^ *```|\]\(' "$f" || fail "$f keeps Markdown: $(LC_ALL=C grep -naE '^ *```|\]\(' "$f" | head -1)"
done
[ "$fails" -eq 0 ] && echo "${#texts[@]} documents fit an 80-column DOS screen"
