#!/usr/bin/env bash
# CI, Windows part: kvcal.exe cross-compiled with mingw-w64, its unit tests and the end-to-end
# fixtures run headless under wine (against the same expected bytes as on Linux), then the
# release packages for Windows and Linux, checked. Called by .ci/run; prints how long each step
# took.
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
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake >/dev/null
cmake --build "$build" -j"$(nproc)"
took "cross build (kvcal.exe, kvcal_tests.exe)" "$t"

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
for f in "$win/kvcal.exe" "$lin/kvcal" "$win/README.md" "$lin/README.md" \
  "$win/examples/calendar/xch_temp.txt" "$lin/examples/calendar/xch_temp.txt"; do
  [ -f "$f" ] || { echo "package: missing ${f#"$check"/}"; exit 1; }
done
if [ -d docs ]; then
  for f in $(cd docs && find . -type f); do
    [ -f "$win/docs/$f" ] && [ -f "$lin/docs/$f" ] || { echo "package: missing docs/$f"; exit 1; }
  done
fi
head -1 "$win/README.md" | grep -q "^# kvcal $version"$'\r'"$" || { echo "README: no version"; exit 1; }
head -1 "$lin/README.md" | grep -q "^# kvcal $version$" || { echo "README: no version"; exit 1; }
if grep -q $'[^\r]$\|^$' "$win/README.md" || grep -q $'\r' "$lin/README.md"; then
  echo "package: README line ends are not CR LF (Windows) and LF (Linux)"; exit 1
fi
cmp -s examples/calendar/xch_temp.txt "$win/examples/calendar/xch_temp.txt" ||
  { echo "package: example changed"; exit 1; }
dlls=$(x86_64-w64-mingw32-objdump -p "$win/kvcal.exe" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z')
for d in $dlls; do
  case "$d" in kernel32.dll | msvcrt.dll | advapi32.dll | user32.dll) ;;
    *) echo "package: kvcal.exe needs $d"; exit 1 ;;
  esac
done
if readelf -d "$lin/kvcal" | grep -q NEEDED; then echo "package: kvcal is not static"; exit 1; fi

# The packaged programs on the packaged example: the same bytes from both.
for side in win lin; do
  mkdir -p "$check/run-$side" && cp "$win/examples/calendar/xch_temp.txt" "$check/run-$side/"
done
(cd "$check/run-lin" && "$lin/kvcal" >console)
(cd "$check/run-win" && sh "$root/cmake/wine-run.sh" "$wine" "$prefix" "$win/kvcal.exe" >console)
for f in temp.txt console; do
  cmp "$check/run-lin/$f" "$check/run-win/$f" || { echo "package: $f differs"; exit 1; }
done
rm -rf "$check"
echo "windows: packages checked:" $(cd dist && ls kvcal-"$version"-*)
