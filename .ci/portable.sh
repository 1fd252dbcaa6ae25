#!/usr/bin/env bash
# CI, builds for systems with less than Linux has: kvcal and its tests with the DOS program's
# buffer sizes and without threads (the small-memory preset: KVCAL_SMALL_MEMORY=ON,
# KVCAL_THREADS=OFF), with no thread header anywhere in that build, every test the compiler can
# change run (the DOS program's buffers and its pipeline without threads, on Linux), and the same
# bytes as the threaded kvcal on the benchmark's drawing; then the POSIX side compiled as for a C
# library without SIGXFSZ and sched_getaffinity. Called by .ci/run; prints how long each step
# took.
# Usage: .ci/portable.sh THREADED_KVCAL   (the kvcal of the default build)
set -euo pipefail
threaded=$(realpath "$1")
cd "$(dirname "$0")/.."
root=$PWD

# GoogleTest's sources, built without threads too; Google Benchmark for the drawing generator.
need=(cmake make g++ binutils googletest libbenchmark-dev)
ci_part=portable
source .ci/common.sh
need_packages --no-recommends "${need[@]}"

build=build-small-memory
t=$(clock)
preset_configure small-memory >/dev/null
preset_build small-memory >/dev/null
took "build with the DOS buffer sizes, without threads" "$t"

# Every header each object of the build was compiled with, as the compiler listed it.
depfiles=$(find "$build" -name '*.o.d')
[ -n "$depfiles" ] || { echo "portable: no dependency files in $build"; exit 1; }
threads='/(thread|mutex|condition_variable|shared_mutex|future|stop_token|semaphore|latch|barrier)'
if grep -lE "$threads( |\$)" $depfiles; then
  echo "portable: these objects include a thread header in the build without threads"; exit 1
fi
echo "portable: no thread header in the $(echo "$depfiles" | wc -l) objects built without threads"
# Nor does any program of it call a thread function (std::thread, pthread_create, ...).
for program in kvcal kvcal_tests; do
  if nm -uC "$build/$program" | grep -i thread; then
    echo "portable: $program built without threads refers to threads"; exit 1
  fi
done

t=$(clock)
preset_test small-memory
took "tests with the DOS buffer sizes, without threads" "$t"

# The benchmark's drawing (256 MB) through the threaded kvcal and the one without threads.
t=$(clock)
work=$PWD/$build/benchmark-drawing
rm -rf "$work"
trap 'rm -rf "$work"' EXIT
"$build/bench/kvcal_make_template" "$work" 256
for side in threaded one; do
  mkdir -p "$work/$side"
  ln -s ../xch_temp.txt "$work/$side/xch_temp.txt"
done
(cd "$work/threaded" && "$threaded" ../data >console)
(cd "$work/one" && "$root/$build/kvcal" ../data >console)
for f in temp.txt console; do
  cmp "$work/threaded/$f" "$work/one/$f" || { echo "portable: benchmark drawing: $f differs"; exit 1; }
done
bytes=$(stat -c %s "$work/one/temp.txt")
echo "portable: benchmark drawing: the same $bytes bytes with and without threads"
rm -rf "$work"
took "benchmark drawing with and without threads" "$t"

# The platform sides that use SIGXFSZ and sched_getaffinity, configured as where the C library
# has neither: they compile and refer to neither.
t=$(clock)
lacking=build-posix-lacking
preset_configure posix-lacking >/dev/null
preset_build posix-lacking >/dev/null
for use in "disk_file_system_posix signal" "processors_posix sched_getaffinity"; do
  set -- $use
  object=$(find "$lacking" -name "$1.cc.o")
  [ -n "$object" ] || { echo "portable: no $1 object"; exit 1; }
  if nm -u "$object" | grep -qw "$2"; then echo "portable: $1 uses $2 all the same"; exit 1; fi
done
took "POSIX side without SIGXFSZ and sched_getaffinity" "$t"
