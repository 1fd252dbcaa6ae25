#!/usr/bin/env bash
# The month page of kvcheck --html in a real browser: Debian's chromium, headless. The page of a
# fixture month is loaded from the disk; its DOM must show the month, the day numbers, the
# holiday names, events, topics and the almanac (六曜, 旧暦, a moon symbol) under the days, the
# small calendars of the months around, the pens' legend and the findings, and a screenshot of it
# must be a picture of the grid, not a blank page.
# Usage: month_page.sh KVCHECK FIXTURE_IN WORK
# Without chromium the test is skipped (status 77), unless KVCAL_REQUIRE_CHROMIUM is set, as CI
# sets it.
set -euo pipefail
kvcheck=$1 fixture=$2 work=$3
here=$(cd "$(dirname "$0")" && pwd)

browser=$(command -v chromium || command -v chromium-browser || true)
if [ -z "$browser" ]; then
  if [ -n "${KVCAL_REQUIRE_CHROMIUM:-}" ]; then echo "month_page: no chromium"; exit 1; fi
  echo "month_page: skipped, no chromium"; exit 77
fi

rm -rf "$work" && mkdir -p "$work/cwd" && cp -r "$fixture"/. "$work/cwd"
(cd "$work/cwd" && "$kvcheck" --html ../page.html data >../report.txt) || [ $? -eq 1 ]
[ ! -e "$work/cwd/temp.txt" ] || { echo "month_page: kvcheck wrote temp.txt"; exit 1; }

# Chromium refuses to run as root inside its sandbox; only then is the sandbox left out.
sandbox=()
[ "$(id -u)" -ne 0 ] || sandbox=(--no-sandbox)
chrome() {
  local profile
  profile=$(mktemp -d "$work/profile.XXXXXX")
  timeout 120 "$browser" --headless "${sandbox[@]}" --disable-gpu --no-first-run \
    --disable-background-networking --disable-component-update --disable-sync \
    --user-data-dir="$profile" "$@" 2>>"$work/chromium.log"
}
chrome --dump-dom "file://$work/page.html" >"$work/dom.html"
chrome --hide-scrollbars --window-size=1000,900 --screenshot="$work/grid.png" "file://$work/page.html" >/dev/null

status=0
for want in '<h1>December 1995</h1>' '<th>Sun</th>' '>23</span>' '>31</span>' \
  '天皇誕生日' '振替休日' 'topic one' '忘年会' ' Taro 35 years' ' fifth' \
  '赤口 11/2' '🌕' 'pen 3: holidays' 'pen 2: Sunday' '<h2>Findings</h2>' 'kv_myhdy.dat:' 'kvcheck: December 1995' \
  '<caption>November 1995 (the month before)</caption>' \
  '<caption>January 1996 (the month after)</caption>'; do
  grep -qF -- "$want" "$work/dom.html" || { echo "month_page: the page does not show $want"; status=1; }
done
# No script, nothing fetched.
if grep -qi '<script\|src=\|href=' "$work/page.html"; then echo "month_page: the page fetches"; status=1; fi
python3 "$here/png_picture.py" "$work/grid.png" 20 0.2 || status=1
[ $status -ne 0 ] || rm -rf "$work"
exit $status
