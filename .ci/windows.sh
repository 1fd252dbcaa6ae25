#!/usr/bin/env bash
# CI, Windows part: kvcal.exe and kvcheck.exe cross-compiled with mingw-w64, their unit tests and
# the end-to-end fixtures run headless under wine (against the same expected bytes as on Linux),
# then the release packages for Windows and Linux, checked. Called by .ci/run; prints how long each
# step took.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

need=(cmake g++-mingw-w64-x86-64 wine64 googletest libgtest-dev)
missing=()
for p in "${need[@]}"; do dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p"); done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
build=build-package-windows  # the packaging command's own Windows build, so it is built once
prefix="$PWD/$build/wineprefix"
stop_wine() { WINEPREFIX="$prefix" "$(dirname "$wine")/wineserver" -k 2>/dev/null || true; }
trap stop_wine EXIT
clock() { echo $(($(date +%s%N) / 1000000)); }
took() { local ms=$(($(clock) - $2)); printf 'windows: %s: %d.%d s\n' "$1" $((ms / 1000)) $((ms % 1000 / 100)); }

t=$(clock)
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake >/dev/null
cmake --build "$build" -j"$(nproc)"
took "cross build (kvcal.exe, kvcheck.exe and their tests)" "$t"

# Listing the tests is the first program wine runs: it makes the prefix and starts wine's session.
t=$(clock)
ctest --test-dir "$build" -N >/dev/null
took "first start of the wine prefix" "$t"

t=$(clock)
ctest --test-dir "$build" -j"$(nproc)" --output-on-failure
took "tests under wine" "$t"

t=$(clock)
cmake -P cmake/package.cmake
took "release packages (Linux build and tests, both archives)" "$t"

# The archives: named with the project's version, holding what a user installs.
version=$(sed -n 's/^project(kvcal VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
check=$(mktemp -d)
for system in windows linux; do
  archive=$(ls "$root/dist/kvcal-$version-$system-x64".{zip,tar.gz} 2>/dev/null || true)
  [ -n "$archive" ] || { echo "package: no kvcal-$version-$system-x64 archive"; exit 1; }
  (cd "$check" && cmake -E tar xf "$archive")
done
win="$check/kvcal-$version-windows-x64"
lin="$check/kvcal-$version-linux-x64"
for f in "$win/kvcal.exe" "$lin/kvcal" "$win/kvcheck.exe" "$lin/kvcheck" "$win/README.md" "$lin/README.md" \
  "$win/LICENSE" "$lin/LICENSE"; do
  [ -f "$f" ] || { echo "package: missing ${f#"$check"/}"; exit 1; }
done
# Documents: every one, with the version heading the README; CR LF for Windows, LF for Linux.
for f in $(find docs examples -type f -name '*.md' 2>/dev/null); do
  [ -f "$win/$f" ] && [ -f "$lin/$f" ] || { echo "package: missing $f"; exit 1; }
done
head -1 "$win/README.md" | grep -q "^# kvcal $version"$'\r'"$" || { echo "README: no version"; exit 1; }
head -1 "$lin/README.md" | grep -q "^# kvcal $version$" || { echo "README: no version"; exit 1; }
for f in $(cd "$win" && find . -name '*.md'); do
  if grep -q $'[^\r]$\|^$' "$win/$f" || grep -q $'\r' "$lin/$f"; then
    echo "package: $f line ends are not CR LF (Windows) and LF (Linux)"; exit 1
  fi
done
cmp -s <(tr -d '\r' <"$win/LICENSE") LICENSE && cmp -s "$lin/LICENSE" LICENSE || { echo "package: LICENSE"; exit 1; }
# The documents read right where they are unpacked: nothing of the source tree's own (the build,
# the tools, CI, the tests) and none of its hidden notes.
if grep -n 'build/kvcal\|tools/\|\.ci/\|tests/\|<!--\|^-->' $(find "$win" "$lin" -name '*.md'); then
  echo "package: the documents name what the package does not hold"; exit 1
fi
# The examples' drawings and data files, byte for byte.
for f in $(find examples -type f ! -name '*.md' ! -name temp.txt); do
  cmp -s "$f" "$win/$f" && cmp -s "$f" "$lin/$f" || { echo "package: $f changed"; exit 1; }
done
[ -z "$(find "$win/examples" "$lin/examples" -name temp.txt)" ] || { echo "package: an output"; exit 1; }
for exe in kvcal kvcheck; do
  dlls=$(x86_64-w64-mingw32-objdump -p "$win/$exe.exe" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z')
  for d in $dlls; do
    case "$d" in kernel32.dll | msvcrt.dll | advapi32.dll | user32.dll) ;;
      *) echo "package: $exe.exe needs $d"; exit 1 ;;
    esac
  done
  if readelf -d "$lin/$exe" | grep -q NEEDED; then echo "package: $exe is not static"; exit 1; fi
done

# The packaged programs on every packaged example, as the host runs them: the same bytes from both.
for xch in $(cd "$win" && find examples -name xch_temp.txt); do
  example=$(dirname "$xch")
  for side in lin win; do
    mkdir -p "$check/run-$side" && cp -r "$win/$example" "$check/run-$side/"
  done
  name=$(basename "$example")
  (cd "$check/run-lin/$name" && "$lin/kvcal" data >console)
  (cd "$check/run-win/$name" && sh "$root/cmake/wine-run.sh" "$wine" "$prefix" "$win/kvcal.exe" data >console)
  for f in temp.txt console; do
    cmp "$check/run-lin/$name/$f" "$check/run-win/$name/$f" || { echo "package: $example: $f differs"; exit 1; }
  done
  echo "windows: $example: the same $(wc -c <"$check/run-win/$name/temp.txt") bytes from kvcal and kvcal.exe"
  # kvcheck and kvcheck.exe on the same example: the same month page (UTF-8, converted by iconv
  # and by code page 932), the same exit status and the same count of findings.
  for side in lin win; do rm -f "$check/run-$side/$name/temp.txt"; done
  (cd "$check/run-lin/$name" && { "$lin/kvcheck" --html ../$name.html data >../$name.report && s=0 || s=$?
    echo $s >../$name.status; })
  (cd "$check/run-win/$name" && {
    sh "$root/cmake/wine-run.sh" "$wine" "$prefix" "$win/kvcheck.exe" --html ../$name.html data >../$name.report && s=0 || s=$?
    echo $s >../$name.status; })
  for f in "$name.html" "$name.status"; do
    cmp "$check/run-lin/$f" "$check/run-win/$f" || { echo "package: $example: kvcheck's $f differs"; exit 1; }
  done
  tail -1 "$check/run-lin/$name.report" | tr -d '\r' >"$check/lin.summary"
  tail -1 "$check/run-win/$name.report" | tr -d '\r' >"$check/win.summary"
  cmp "$check/lin.summary" "$check/win.summary" || { echo "package: $example: kvcheck's findings differ"; exit 1; }
  [ ! -e "$check/run-win/$name/temp.txt" ] || { echo "package: kvcheck.exe wrote temp.txt"; exit 1; }
  echo "windows: $example: kvcheck and kvcheck.exe: the same page and $(cat "$check/win.summary")"
done
rm -rf "$check"
echo "windows: packages checked:" $(cd dist && ls kvcal-"$version"-*)
