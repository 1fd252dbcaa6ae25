#!/usr/bin/env bash
# The catalogues with gettext's own tools: po/ja.po is a sound PO file whose formats match the
# English (msgfmt --check), it has every message of po/kvcal.pot (msgcmp), and merging it with
# po/kvcal.pot (msgmerge, as a translator would) leaves no message untranslated or fuzzy.
# Usage: catalogues.sh SOURCE_DIR WORK_DIR. Exit 77 (skipped) without gettext, unless
# KVCAL_REQUIRE_GETTEXT is set.
set -euo pipefail
source_dir=$1 work=$2
if ! command -v msgfmt >/dev/null || ! command -v msgmerge >/dev/null; then
  echo "catalogues: no gettext tools"
  [ -n "${KVCAL_REQUIRE_GETTEXT:-}" ] && exit 1
  exit 77
fi
mkdir -p "$work"
msgfmt --check --check-format --check-header -o "$work/ja.mo" "$source_dir/po/ja.po"
msgfmt --check-format -o /dev/null "$source_dir/po/kvcal.pot"
msgcmp "$source_dir/po/ja.po" "$source_dir/po/kvcal.pot"
msgmerge --quiet --no-fuzzy-matching -o "$work/merged.po" "$source_dir/po/ja.po" \
  "$source_dir/po/kvcal.pot"
untranslated=$(msgattrib --untranslated "$work/merged.po" | grep -c '^msgctxt' || true)
fuzzy=$(msgattrib --only-fuzzy "$work/merged.po" | grep -c '^msgctxt' || true)
obsolete=$(msgattrib --only-obsolete "$work/merged.po" | grep -c '^#~ msgctxt' || true)
if [ "$untranslated" != 0 ] || [ "$fuzzy" != 0 ] || [ "$obsolete" != 0 ]; then
  echo "catalogues: po/ja.po merged with po/kvcal.pot has $untranslated untranslated, $fuzzy fuzzy" \
    "and $obsolete obsolete messages"
  exit 1
fi
echo "catalogues: $(grep -c '^msgctxt' "$source_dir/po/kvcal.pot") messages, each in Japanese"
