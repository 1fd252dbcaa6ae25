#!/usr/bin/env bash
# The benchmark (not part of the tests). Builds kvcal and the bench tools in build-bench/,
# generates a large calendar drawing of MEGABYTES (pages of a few hundred records each) with its
# data directory, and prints, measured in the same run:
#   - kvcal's time against the floor of the same I/O done by cat (the drawing read twice into
#     /dev/null, kvcal's output copied once into a file), as a ratio, and against the same floor
#     with the copy flushed to the disk (sync FILE), as kvcal flushes temp.txt before renaming it;
#     the best of RUNS runs each, taken in turns, on the processors the script may use (nproc;
#     taskset runs it on fewer);
#   - kvcal's peak resident memory (/usr/bin/time -v), on this drawing and on a drawing and
#     annotation files with 10 MB lines;
#   - the record transformer alone in records per second (Google Benchmark).
# Usage: bench/run.sh [MEGABYTES]   (default 256; the goal is a ratio of 2.0 or less at 256 on
# 2 processors, to the flushed floor where the files lie on a disk)
# Environment: KVCAL_BENCH_DIR, where the generated files go (default build-bench/work; they are
# removed afterwards), KVCAL_BENCH_RUNS (default 5), KVCAL_BENCH_PROGRAM (a kvcal to time in place
# of the one built, such as an earlier build to compare with).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
megabytes=${1:-256}
runs=${KVCAL_BENCH_RUNS:-5}
build=$root/build-bench
work=${KVCAL_BENCH_DIR:-$build/work}

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKVCAL_TESTS=OFF \
  -DKVCAL_BENCH=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target kvcal kvcal_make_template kvcal_transform_bench \
  >/dev/null
kvcal=${KVCAL_BENCH_PROGRAM:-$build/kvcal}

rm -rf "$work"
mkdir -p "$work/drawing" "$work/long-lines"
trap 'rm -rf "$work"' EXIT
"$build/bench/kvcal_make_template" "$work/drawing" "$megabytes"
"$build/bench/kvcal_make_template" "$work/long-lines" --line $((10 * 1024 * 1024))
cd "$work/drawing"

now() { date +%s%N; }
# Milliseconds from nanosecond stamps.
ms() { echo $((($2 - $1) / 1000000)); }

cat xch_temp.txt >/dev/null  # in the page cache, as the host just wrote it
best_kvcal=
best_floor=
best_flushed=
# lower BEST VALUE: the smaller of the two, in the variable named BEST.
lower() { if [ -z "${!1}" ] || [ "$2" -lt "${!1}" ]; then printf -v "$1" %s "$2"; fi; }
for _ in $(seq 1 "$runs"); do
  rm -f temp.txt copy.txt
  t0=$(now)
  "$kvcal" data >/dev/null
  t1=$(now)
  cat xch_temp.txt >/dev/null
  cat xch_temp.txt >/dev/null
  cat temp.txt >copy.txt
  t2=$(now)
  rm -f copy.txt
  t3=$(now)
  cat xch_temp.txt >/dev/null
  cat xch_temp.txt >/dev/null
  cat temp.txt >copy.txt
  sync copy.txt
  t4=$(now)
  lower best_kvcal "$(ms "$t0" "$t1")"
  lower best_floor "$(ms "$t1" "$t2")"
  lower best_flushed "$(ms "$t3" "$t4")"
done
records=$(wc -l <xch_temp.txt)
in_bytes=$(stat -c %s xch_temp.txt)
out_bytes=$(stat -c %s temp.txt)

# peak_rss DIR: kvcal's maximum resident set size in KB, run in DIR.
peak_rss() {
  (cd "$1" && rm -f temp.txt && /usr/bin/time -v "$kvcal" data 2>&1 >/dev/null |
    awk -F': ' '/Maximum resident set size/ { print $2 }')
}
rss=$(peak_rss "$work/drawing")
rss_long=$(peak_rss "$work/long-lines")

echo "drawing: $((in_bytes / 1048576)) MB, $records lines; output $((out_bytes / 1048576)) MB"
echo "files in: $work ($(df -T "$work" | awk 'NR == 2 { print $2 }')); processors: $(nproc)"
echo "kvcal: ${best_kvcal} ms  floor (cat: read twice, copy the output once): ${best_floor} ms" \
  "and with the copy flushed: ${best_flushed} ms"
awk -v k="$best_kvcal" -v f="$best_floor" -v g="$best_flushed" \
  'BEGIN { printf "ratio: %.2f; to the flushed floor: %.2f\n", k / f, k / g }'
awk -v k="$best_kvcal" -v r="$records" 'BEGIN { printf "per line: %.1f ns\n", k * 1e6 / r }'
echo "peak resident memory: ${rss} KB; with 10 MB lines: ${rss_long} KB"
"$build/bench/kvcal_transform_bench" --benchmark_min_time=1 2>/dev/null |
  awk '/^BM_/ { for (i = 1; i <= NF; ++i) if ($i ~ /^items_per_second=/) {
         sub("items_per_second=", "", $i); print $1 ": " $i " records/s" } }'
