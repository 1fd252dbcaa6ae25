#!/usr/bin/env bash
# The month page of kvcheck --html in a real browser: Debian's chromium, headless. The page of a
# fixture month is loaded from the disk; its DOM must show the month, the day numbers, the
# weekdays as the drawing names them (日 月 ..., the English below), the holiday names, events,
# topics (each with its mark, named in the legend) and the almanac (六曜, 旧暦, a moon symbol)
# under the days, the small calendars of the months around, the pens' legend and the findings,
# and a screenshot of it must be a picture of the grid, not a blank page. The fixture's drawing
# draws the holidays, events and topics but neither the almanac nor the months beside: those are
# struck through, named in a line above the month, and the legend says what the marks mean. Laid out in the browser
# (measured by a script in a page of the test's own that holds the month page in a frame), the
# month fits the first screen, and each section's findings show warnings first and their notes
# only once its box is ticked. The page of kvcheck --lang ja says all of its own words in
# Japanese.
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
for want in '<h1>December 1995</h1>' '<th>日<span class="english">Sun</span></th>' \
  '<th>土<span class="english">Sat</span></th>' '>23</span>' '>31</span>' \
  '◆ 天皇誕生日' '振替休日' '▲ topic one' '▲ 忘年会' '■  Taro 35 years' ' fifth' \
  '<span class="holiday-name">◆ holiday</span>' '<span class="event">■ event</span>' \
  '<span class="topic">▲ topic</span>' '🌑</span> 新月' \
  '<span class="undrawn" title="not drawn by this drawing">赤口</span> <span class="undrawn" title="not drawn by this drawing">11/2</span>' \
  '<span class="moon undrawn" title="新月 0.0 (not drawn by this drawing)">🌑</span>' \
  'This drawing has no placeholder for the 六曜 ("r5)' 'the days of the months beside ("pd24, "nd24)' \
  '<div class="event" title="event">■  Taro 35 years</div>' 'Not drawn: <span class="undrawn">' \
  'Cells:' '🌕' 'pen 3: holidays' 'pen 2: Sunday' '<h2>Findings</h2>' 'kv_myhdy.dat:' 'kvcheck: December 1995' \
  '<caption><span class="undrawn" title="not drawn by this drawing">November 1995 (the month before)</span></caption>' \
  '<caption><span class="undrawn" title="not drawn by this drawing">January 1996 (the month after)</span></caption>'; do
  grep -qF -- "$want" "$work/dom.html" || { echo "month_page: the page does not show $want"; status=1; }
done
# The same page in Japanese (kvcheck --lang ja): its month, weekdays, legend, sections and the
# small calendars' captions in Japanese, the texts of the files as before.
(cd "$work/cwd" && "$kvcheck" --lang ja --html ../page-ja.html data >/dev/null) || [ $? -eq 1 ]
chrome --dump-dom "file://$work/page-ja.html" >"$work/dom-ja.html"
for want in '<html lang="ja">' '<h1>1995年12月</h1>' '<th>日</th>' '<th>土</th>' '◆ 天皇誕生日' \
  '<span class="holiday-name">◆ 祝日</span>' '<span class="event">■ 予定</span>' \
  '<span class="topic">▲ トピック</span>' '文字種 3: 祝日' '文字種 2: 日曜日' '<h2>指摘</h2>' \
  '説明も表示する' 'kvcheck: 1995年12月' '>1995年11月(前の月)</span></caption>' \
  '>1996年1月(次の月)</span></caption>' 'この図面には六曜("r5)' '描かれないもの:' \
  'title="この図面には描かれません"'; do
  grep -qF -- "$want" "$work/dom-ja.html" ||
    { echo "month_page: the Japanese page does not show $want"; status=1; }
done
# No script, nothing fetched.
if grep -qi '<script\|src=\|href=' "$work/page.html"; then echo "month_page: the page fetches"; status=1; fi
python3 "$here/png_picture.py" "$work/grid.png" 20 0.2 || status=1

# The layout, measured: per section the levels of the findings shown, top to bottom (e error,
# w warning, h hint, n note), with the notes folded and then unfolded.
cat >"$work/measure.html" <<EOF
<!DOCTYPE html><html><body>
<iframe id="page" src="file://$work/page.html" width="1280" height="1024"></iframe>
<pre id="result">not measured</pre>
<script>
document.getElementById('page').addEventListener('load', () => {
  const out = [];
  try {
    const doc = document.getElementById('page').contentDocument;
    const shown = li => li.getBoundingClientRect().height > 0;
    const levels = lis => Array.from(lis).filter(shown)
        .sort((a, b) => a.getBoundingClientRect().top - b.getBoundingClientRect().top)
        .map(li => li.className[0]).join('');
    const th = doc.querySelector('table.month th');
    out.push('header ' + th.firstChild.textContent + ' ' + th.querySelector('.english').textContent);
    // The legend's moon symbols stand by their names, not floated off to the right as in a day.
    const moon = doc.querySelector('p.legend span.moon'), legend = moon.parentElement;
    out.push('legend moon ' + (moon.getBoundingClientRect().left - legend.getBoundingClientRect().left <
        legend.getBoundingClientRect().width / 2 ? 'by its name' : 'apart'));
    out.push('month bottom ' +
        Math.round(doc.querySelector('table.month').getBoundingClientRect().bottom));
    doc.querySelectorAll('section').forEach((sec, i) => {
      out.push('section ' + (i + 1) + ' folded ' + levels(sec.querySelectorAll('li')));
      sec.querySelector('input.show-notes').click();
      out.push('section ' + (i + 1) + ' unfolded ' + levels(sec.querySelectorAll('li')));
    });
  } catch (e) { out.push('error ' + e); }
  document.getElementById('result').textContent = out.join('\n');
});
</script></body></html>
EOF
chrome --allow-file-access-from-files --virtual-time-budget=10000 --dump-dom \
  "file://$work/measure.html" | sed -n '/<pre id="result">/,/<\/pre>/p' >"$work/measured.txt"
grep -qx '<pre id="result">header 日 Sun' "$work/measured.txt" ||
  { echo "month_page: the header is not 日 over Sun"; status=1; }
grep -qx 'legend moon by its name' "$work/measured.txt" ||
  { echo "month_page: the legend's moon symbols stand apart from their names"; status=1; }
bottom=$(sed -n 's/^month bottom \([0-9]*\)$/\1/p' "$work/measured.txt")
[ -n "$bottom" ] && [ "$bottom" -le 1024 ] ||
  { echo "month_page: the month does not fit the first screen (bottom ${bottom:-unknown})"; status=1; }
# The fixture's data files give warnings and hints as well as notes; its drawing notes and one
# hint (its day placeholders written in the grid's cells).
{ grep -qx 'section 1 folded h' "$work/measured.txt" &&
  grep -qx 'section 1 unfolded hnn*' "$work/measured.txt" &&
  grep -qx 'section 2 folded ww*h*' "$work/measured.txt" &&
  grep -q '^section 2 unfolded ww*h*nn*</pre>$' "$work/measured.txt"; } ||
  { echo "month_page: the findings are not warnings first, notes folded:"; cat "$work/measured.txt"; status=1; }
[ $status -ne 0 ] || rm -rf "$work"
exit $status
