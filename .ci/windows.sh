#!/usr/bin/env bash
# CI, Windows part: kvcal.exe and kvcheck.exe cross-compiled with mingw-w64 for 64- and 32-bit
# Windows, their unit tests and the end-to-end fixtures run headless under wine (against the same
# expected bytes as on Linux; each in a wine prefix of its own), then the release packages for
# Windows and Linux, checked. Called by .ci/run; prints how long each step took.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

# 32-bit wine comes from Debian's i386 architecture; g++-multilib builds the DOS package; locales
# holds the Japanese locale's sources, for a Japanese Windows under wine.
need=(cmake g++-multilib g++-mingw-w64-x86-64 g++-mingw-w64-i686-posix wine64 wine32:i386 googletest
  libgtest-dev locales)
ci_part=windows
source .ci/common.sh
need_packages --no-recommends "${need[@]}"

# The Windows builds (the presets windows and windows-x86), which the packaging command then packs
# as they are, so that each is built and tested once: the 64-bit one run by wine64, the 32-bit one
# by the 32-bit loader.
declare -A preset=([x64]=windows [x86]=windows-x86)
declare -A build=([x64]=build-windows [x86]=build-windows-x86)
declare -A wine=([x64]=/usr/lib/wine/wine64 [x86]=/usr/lib/wine/wine)
prefix() { echo "$root/${build[$1]}/wineprefix"; }
stop_wine() {
  for bits in x64 x86; do
    WINEPREFIX="$(prefix $bits)" "$(dirname "${wine[$bits]}")/wineserver" -k 2>/dev/null || true
  done
}
trap stop_wine EXIT
for bits in x64 x86; do
  t=$(clock)
  preset_configure "${preset[$bits]}" >/dev/null
  preset_build "${preset[$bits]}" >/dev/null
  took "$bits: cross build (kvcal.exe, kvcheck.exe and their tests)" "$t"

  # Listing the tests is the first program wine runs: it makes the prefix and starts wine's
  # session.
  t=$(clock)
  ctest --preset "${preset[$bits]}" -N >/dev/null
  took "$bits: first start of the wine prefix" "$t"

  t=$(clock)
  # A test that fails under wine is run once more: with a wine process for each processor, wine
  # itself now and then ends one with no output (a pure function's test, once in a whole run); a
  # real failure fails twice.
  preset_test "${preset[$bits]}" --repeat until-pass:2
  took "$bits: tests under wine" "$t"
done

# The packages: the Windows builds above as they are (their tests have run), the Linux programs
# linked statically, and the DOS program (built by .ci/dos.sh before, else here).
t=$(clock)
cmake -DKVCAL_PACKAGE_TESTS=OFF -DKVCAL_WERROR=ON -P cmake/package.cmake
took "release packages (the Linux programs built, the four archives)" "$t"

# The archives: named with the project's version, holding what a user installs.
version=$(sed -n 's/^project(kvcal VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
check=$(mktemp -d)
for system in windows-x64 windows-x86 linux-x64; do
  archive=$(ls "$root/dist/kvcal-$version-$system".{zip,tar.gz} 2>/dev/null || true)
  [ -n "$archive" ] || { echo "package: no kvcal-$version-$system archive"; exit 1; }
  (cd "$check" && cmake -E tar xf "$archive")
done
declare -A win=([x64]="$check/kvcal-$version-windows-x64" [x86]="$check/kvcal-$version-windows-x86")
lin="$check/kvcal-$version-linux-x64"
for f in "${win[x64]}/kvcal.exe" "${win[x86]}/kvcal.exe" "$lin/kvcal" "${win[x64]}/kvcheck.exe" \
  "${win[x86]}/kvcheck.exe" "$lin/kvcheck" "${win[x64]}/README.md" "${win[x86]}/README.md" \
  "$lin/README.md" "${win[x64]}/README.ja.md" "${win[x86]}/README.ja.md" "$lin/README.ja.md" \
  "${win[x64]}/LICENSE" "${win[x86]}/LICENSE" "$lin/LICENSE"; do
  [ -f "$f" ] || { echo "package: missing ${f#"$check"/}"; exit 1; }
done
# The two Windows packages hold the same files but for the programs themselves.
diff <(cd "${win[x64]}" && find . | sort) <(cd "${win[x86]}" && find . | sort) ||
  { echo "package: the x64 and x86 packages hold different files"; exit 1; }
for f in $(cd "${win[x64]}" && find . -type f ! -name kvcal.exe ! -name kvcheck.exe); do
  cmp -s "${win[x64]}/$f" "${win[x86]}/$f" || { echo "package: $f differs in x64 and x86"; exit 1; }
done
win64=${win[x64]}
# Documents: every one, with the version heading the README; CR LF for Windows, LF for Linux.
for f in $(find docs examples -type f -name '*.md' 2>/dev/null); do
  [ -f "$win64/$f" ] && [ -f "$lin/$f" ] || { echo "package: missing $f"; exit 1; }
done
head -1 "$win64/README.md" | grep -q "^# kvcal $version"$'\r'"$" || { echo "README: no version"; exit 1; }
head -1 "$lin/README.md" | grep -q "^# kvcal $version$" || { echo "README: no version"; exit 1; }
head -1 "$win64/README.ja.md" | grep -q "^# kvcal $version"$'\r'"$" || { echo "README.ja: no version"; exit 1; }
for f in $(cd "$win64" && find . -name '*.md'); do
  if grep -q $'[^\r]$\|^$' "$win64/$f" || grep -q $'\r' "$lin/$f"; then
    echo "package: $f line ends are not CR LF (Windows) and LF (Linux)"; exit 1
  fi
done
cmp -s <(tr -d '\r' <"$win64/LICENSE") LICENSE && cmp -s "$lin/LICENSE" LICENSE || { echo "package: LICENSE"; exit 1; }
# The documents read right where they are unpacked: nothing of the source tree's own (the build,
# the tools, CI, the tests) and none of its hidden notes.
if grep -n 'build/\|tools/\|\.ci/\|tests/\|<!--\|^-->' $(find "$win64" "$lin" -name '*.md'); then
  echo "package: the documents name what the package does not hold"; exit 1
fi
# The examples' drawings and data files, byte for byte.
for f in $(find examples -type f ! -name '*.md' ! -name temp.txt); do
  cmp -s "$f" "$win64/$f" && cmp -s "$f" "$lin/$f" || { echo "package: $f changed"; exit 1; }
done
[ -z "$(find "$win64/examples" "$lin/examples" -name temp.txt)" ] || { echo "package: an output"; exit 1; }
# Each kvcal.exe and kvcheck.exe for its processor, needing none but the system's own DLLs; the
# Linux programs static.
declare -A objdump=([x64]=x86_64-w64-mingw32-objdump [x86]=i686-w64-mingw32-objdump)
declare -A format=([x64]=pei-x86-64 [x86]=pei-i386)
for exe in kvcal kvcheck; do
  for bits in x64 x86; do
    "${objdump[$bits]}" -f "${win[$bits]}/$exe.exe" | grep -q "file format ${format[$bits]}$" ||
      { echo "package: $bits $exe.exe is not ${format[$bits]}"; exit 1; }
    dlls=$("${objdump[$bits]}" -p "${win[$bits]}/$exe.exe" | sed -n 's/^\s*DLL Name: //p' |
      tr 'A-Z' 'a-z')
    for d in $dlls; do
      case "$d" in kernel32.dll | msvcrt.dll | advapi32.dll | user32.dll) ;;
        *) echo "package: $bits $exe.exe needs $d"; exit 1 ;;
      esac
    done
  done
  if readelf -d "$lin/$exe" | grep -q NEEDED; then echo "package: $exe is not static"; exit 1; fi
done

# The packaged programs on every packaged example, as the host runs them: the same bytes from all
# three.
for xch in $(cd "$win64" && find examples -name xch_temp.txt); do
  example=$(dirname "$xch")
  for side in lin x64 x86; do
    mkdir -p "$check/run-$side" && cp -r "$win64/$example" "$check/run-$side/"
  done
  name=$(basename "$example")
  (cd "$check/run-lin/$name" && "$lin/kvcal" data >console)
  for bits in x64 x86; do
    (cd "$check/run-$bits/$name" && sh "$root/cmake/wine-run.sh" "${wine[$bits]}" \
      "$(prefix $bits)" "${win[$bits]}/kvcal.exe" data >console)
    for f in temp.txt console; do
      cmp "$check/run-lin/$name/$f" "$check/run-$bits/$name/$f" ||
        { echo "package: $example: $f differs ($bits)"; exit 1; }
    done
  done
  bytes=$(wc -c <"$check/run-lin/$name/temp.txt")
  echo "windows: $example: the same $bytes bytes from kvcal and both kvcal.exe"
  # kvcheck and both kvcheck.exe on the same example: the same month page (UTF-8, converted by
  # iconv and by code page 932), the same exit status and the same count of findings.
  for side in lin x64 x86; do rm -f "$check/run-$side/$name/temp.txt"; done
  (cd "$check/run-lin/$name" && { "$lin/kvcheck" --html ../$name.html data >../$name.report && s=0 || s=$?
    echo $s >../$name.status; })
  tail -1 "$check/run-lin/$name.report" | tr -d '\r' >"$check/lin.summary"
  for bits in x64 x86; do
    (cd "$check/run-$bits/$name" && {
      sh "$root/cmake/wine-run.sh" "${wine[$bits]}" "$(prefix $bits)" "${win[$bits]}/kvcheck.exe" \
        --html ../$name.html data >../$name.report && s=0 || s=$?
      echo $s >../$name.status; })
    for f in "$name.html" "$name.status"; do
      cmp "$check/run-lin/$f" "$check/run-$bits/$f" ||
        { echo "package: $example: kvcheck's $f differs ($bits)"; exit 1; }
    done
    tail -1 "$check/run-$bits/$name.report" | tr -d '\r' >"$check/win.summary"
    cmp "$check/lin.summary" "$check/win.summary" ||
      { echo "package: $example: kvcheck's findings differ ($bits)"; exit 1; }
    [ ! -e "$check/run-$bits/$name/temp.txt" ] || { echo "package: kvcheck.exe wrote temp.txt"; exit 1; }
  done
  echo "windows: $example: kvcheck and both kvcheck.exe: the same page and $(cat "$check/win.summary")"
done

# A Japanese Windows: wine in a Japanese locale (made here with localedef, the system may have
# none) has the user's UI language Japanese and the console's code page 932. kvcheck.exe then
# reports in Japanese in Shift_JIS, the report kvcheck --lang ja gives on Linux in UTF-8, and
# kvcal.exe's usage is Japanese; the bytes kvcal.exe writes stay those of every language.
locales=$(mktemp -d)
localedef -i ja_JP -f UTF-8 "$locales/ja_JP.UTF-8"
cp -r examples/kvcheck-slips "$check/ja"
(cd "$check/ja" && LC_ALL=C.UTF-8 "$lin/kvcheck" --lang ja data >../ja-lin.report) || [ $? -eq 1 ]
for bits in x64 x86; do
  (cd "$check/ja" && LOCPATH="$locales" LANG=ja_JP.UTF-8 sh "$root/cmake/wine-run.sh" \
    "${wine[$bits]}" "$(prefix $bits)" "${win[$bits]}/kvcheck.exe" data >../ja-$bits.report) ||
    [ $? -eq 1 ]
  iconv -f CP932 -t UTF-8 "$check/ja-$bits.report" | tr -d '\r' | cmp -s - "$check/ja-lin.report" ||
    { echo "package: kvcheck.exe ($bits) on a Japanese Windows is not the Japanese report"; exit 1; }
  LOCPATH="$locales" LANG=ja_JP.UTF-8 sh "$root/cmake/wine-run.sh" "${wine[$bits]}" \
    "$(prefix $bits)" "${win[$bits]}/kvcal.exe" --help | iconv -f CP932 -t UTF-8 |
    grep -q '^使い方: kvcal' || { echo "package: kvcal.exe ($bits) --help is not Japanese"; exit 1; }
done
grep -q '^1\. 図面$' "$check/ja-lin.report" || { echo "package: kvcheck --lang ja is not Japanese"; exit 1; }
echo "windows: a Japanese Windows: kvcheck.exe reports in Japanese in Shift_JIS, as kvcheck --lang ja"
rm -rf "$locales"
rm -rf "$check"
echo "windows: packages checked:" $(cd dist && ls kvcal-"$version"-*)
