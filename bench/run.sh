#!/usr/bin/env bash
# The benchmark (not part of the tests). Builds kvcal and the bench tools in build-bench/,
# generates a large calendar drawing of MEGABYTES (pages of a few hundred records each) with its
# data directory, and prints, measured in the same run:
#   - kvcal's time against the floor of the same I/O done by cat (the drawing read twice into
#     /dev/null, kvcal's output copied once into a file), as a ratio, and against the same floor
#     with the copy flushed to the disk (sync FILE), as kvcal flushes temp.txt before renaming it;
#     on 1 processor, on 2 and on all the script may use (nproc; the last ones of its affinity
#     mask, through taskset), RUNS rounds, each timing every case once in turn. The ratios are
#     the best of kvcal's times to the best floor, and the slowest of kvcal's to the same floor;
#     the script also says in how many rounds 2 processors beat 1;
#   - kvcal's peak resident memory (/usr/bin/time -v) on each, on this drawing and on a drawing
#     and annotation files with 10 MB lines;
#   - the record transformer alone in records per second (Google Benchmark).
# Usage: bench/run.sh [MEGABYTES]   (default 256; the goals on tmpfs: within 1.25 of the floor on
# 2 processors, the slowest run within 1.4, and within 1.5 on 1 processor)
# Environment: KVCAL_BENCH_DIR, where the generated files go (default build-bench/work; they are
# removed afterwards; put it on tmpfs, such as /dev/shm/kvcal-bench, to see the processors alone),
# KVCAL_BENCH_RUNS (default 9), KVCAL_BENCH_PROGRAM (a kvcal to time in place of the one built),
# KVCAL_BENCH_BEFORE (an earlier kvcal timed in the same rounds, for before and after).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
megabytes=${1:-256}
runs=${KVCAL_BENCH_RUNS:-9}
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

# The processors to run on: the last one, the last two and all of the script's affinity mask.
mapfile -t allowed < <(taskset -pc $$ | sed 's/.*: //' | tr , '\n' |
  awk -F- '{ if (NF == 1) print $1; else for (i = $1; i <= $2; ++i) print i }')
n=${#allowed[@]}
sets=("${allowed[n - 1]}")
labels=(1)
if [ "$n" -ge 2 ]; then
  sets+=("${allowed[n - 2]},${allowed[n - 1]}")
  labels+=(2)
fi
if [ "$n" -ge 3 ]; then
  sets+=("$(
    IFS=,
    echo "${allowed[*]}"
  )")
  labels+=("$n")
fi
programs=("$kvcal")
names=(now)
if [ -n "${KVCAL_BENCH_BEFORE:-}" ]; then
  programs=("$KVCAL_BENCH_BEFORE" "$kvcal")
  names=(before now)
fi

cat xch_temp.txt >/dev/null  # in the page cache, as the host just wrote it
declare -A best slowest
# lower KEY VALUE, higher KEY VALUE: keep the best and the slowest time of each case.
lower() { if [ -z "${best[$1]:-}" ] || [ "$2" -lt "${best[$1]}" ]; then best[$1]=$2; fi; }
higher() { if [ -z "${slowest[$1]:-}" ] || [ "$2" -gt "${slowest[$1]}" ]; then slowest[$1]=$2; fi; }
# timed KEY COMMAND...: runs COMMAND and keeps its time under KEY; the time in $took.
timed() {
  local key=$1 t0 t1
  shift
  t0=$(now)
  "$@"
  t1=$(now)
  took=$(ms "$t0" "$t1")
  lower "$key" "$took"
  higher "$key" "$took"
}
floor() {
  cat xch_temp.txt >/dev/null
  cat xch_temp.txt >/dev/null
  cat temp.txt >copy.txt
}
flushed() {
  floor
  sync copy.txt
}
declare -A two_beat_one round
for _ in $(seq 1 "$runs"); do
  for i in "${!sets[@]}"; do
    for j in "${!programs[@]}"; do
      rm -f temp.txt
      timed "${names[j]},$i" taskset -c "${sets[i]}" "${programs[j]}" data >/dev/null
      round[$j,$i]=$took
    done
    timed "floor,$i" taskset -c "${sets[i]}" bash -c "$(declare -f floor); floor"
    rm -f copy.txt
    timed "flushed,$i" taskset -c "${sets[i]}" bash -c "$(declare -f floor flushed); flushed"
    rm -f copy.txt
  done
  if [ "${#sets[@]}" -ge 2 ]; then
    for j in "${!programs[@]}"; do
      if [ "${round[$j,1]}" -lt "${round[$j,0]}" ]; then
        two_beat_one[$j]=$((${two_beat_one[$j]:-0} + 1))
      fi
    done
  fi
done
records=$(wc -l <xch_temp.txt)
in_bytes=$(stat -c %s xch_temp.txt)
out_bytes=$(stat -c %s temp.txt)

# peak_rss DIR PROGRAM CPUS: the program's maximum resident set size in KB, run in DIR.
peak_rss() {
  (cd "$1" && rm -f temp.txt && taskset -c "$3" /usr/bin/time -v "$2" data 2>&1 >/dev/null |
    awk -F': ' '/Maximum resident set size/ { print $2 }')
}

echo "drawing: $((in_bytes / 1048576)) MB, $records lines; output $((out_bytes / 1048576)) MB"
echo "files in: $work ($(df -T "$work" | awk 'NR == 2 { print $2 }')); processors: $n;" \
  "best and slowest of $runs rounds"
for i in "${!sets[@]}"; do
  f=${best[floor,$i]}
  g=${best[flushed,$i]}
  echo "${labels[i]} processor(s) (taskset -c ${sets[i]}): floor ${f} ms, flushed ${g} ms" \
    "(slowest ${slowest[floor,$i]} ms)"
  for j in "${!programs[@]}"; do
    k=${best[${names[j]},$i]}
    s=${slowest[${names[j]},$i]}
    awk -v name="${names[j]}" -v k="$k" -v s="$s" -v f="$f" -v g="$g" -v r="$records" \
      -v rss="$(peak_rss "$work/drawing" "${programs[j]}" "${sets[i]}")" \
      -v rss_long="$(peak_rss "$work/long-lines" "${programs[j]}" "${sets[i]}")" \
      'BEGIN { printf "  kvcal %s: %d ms, slowest %d ms; ratio %.2f, slowest %.2f; to the flushed" \
                      " floor %.2f; %.1f ns a line; peak resident memory %d KB, with 10 MB lines" \
                      " %d KB\n", name, k, s, k / f, s / f, k / g, k * 1e6 / r, rss, rss_long }'
  done
done
if [ "${#sets[@]}" -ge 2 ]; then
  for j in "${!programs[@]}"; do
    echo "kvcal ${names[j]}: 2 processors faster than 1 in ${two_beat_one[$j]:-0} of $runs rounds"
  done
fi
"$build/bench/kvcal_transform_bench" --benchmark_min_time=1 2>/dev/null |
  awk '/^BM_/ { for (i = 1; i <= NF; ++i) if ($i ~ /^items_per_second=/) {
         sub("items_per_second=", "", $i); print $1 ": " $i " records/s" } }'
