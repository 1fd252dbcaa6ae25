#!/usr/bin/env bash
# The benchmark (not part of the tests). Builds kvcal as the Linux package builds it (statically
# linked, RelWithDebInfo) and the bench tools in build-bench/, generates a large calendar drawing of
# MEGABYTES (pages of a few hundred records each) with its data directory, the same drawing with
# its month specification on the first page alone, and prints, measured in the same interleaved
# rounds on the same processors:
#   - kvcal's time on the drawing against the read-once floor (bench/read_once_floor.cc: the
#     drawing read once, a file of the output's size written once in whole aligned 64 KB
#     blocks, flushed, renamed and the folder flushed: the least I/O a run can do), and against
#     the older floors of cat (the drawing read twice into /dev/null and kvcal's output copied
#     into a file, and the same with the copy flushed, sync FILE); on 1 processor, on 2 and on
#     all the script may use (nproc; the last ones of its affinity mask, through taskset). Each
#     ratio is the median of the rounds' own ratios (each round times every case once, in turn),
#     with the highest of them, the slowest round's, after it; the script also says in how many
#     rounds 2 processors beat 1 and how far kvcal's slowest round is from its best;
#   - the drawing whose month is not in its last bytes, as a ratio to the drawing decided from
#     there, in the same rounds;
#   - one page (the bundled example) run PAGE_RUNS times on 1 processor, against the read-once
#     floor on the same page, and the start-up alone (kvcal --version, no file touched);
#   - that the output is the same on every number of processors;
#   - kvcal's peak resident memory (/usr/bin/time -v) on each, on this drawing and on a drawing
#     and annotation files with 10 MB lines;
#   - the record transformer alone in records per second (Google Benchmark).
# Usage: bench/run.sh [MEGABYTES]   (default 256; the goals, 1 / 2 / 4 processors: tmpfs within
# 1.3 / 1.1 / 1.05 of the read-once floor, ext4 within 1.5 / 1.2 / 1.15, the slowest of the rounds
# within 1.25 of the best; the drawing without its month at the end within 1.1 of the one with;
# one page within 1.3 of the floor)
# Environment: KVCAL_BENCH_DIR, where the generated files go (default build-bench/work; they are
# removed afterwards; put it on tmpfs, such as /dev/shm/kvcal-bench, to see the processors alone),
# KVCAL_BENCH_RUNS (rounds, default 9), KVCAL_BENCH_PAGE_RUNS (runs of a round on one page,
# default 200), KVCAL_BENCH_PROGRAM (a kvcal to time in place of the one built),
# KVCAL_BENCH_BEFORE (an earlier kvcal timed in the same rounds, for before and after).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
megabytes=${1:-256}
runs=${KVCAL_BENCH_RUNS:-9}
page_runs=${KVCAL_BENCH_PAGE_RUNS:-200}
build=$root/build-bench
work=${KVCAL_BENCH_DIR:-$build/work}

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKVCAL_TESTS=OFF \
  -DKVCAL_BENCH=ON -DKVCAL_STATIC=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target kvcal kvcal_make_template kvcal_transform_bench \
  kvcal_read_once_floor >/dev/null
kvcal=${KVCAL_BENCH_PROGRAM:-$build/kvcal}
floor_once=$build/bench/kvcal_read_once_floor

rm -rf "$work"
mkdir -p "$work/drawing" "$work/from-start" "$work/long-lines"
trap 'rm -rf "$work"' EXIT
"$build/bench/kvcal_make_template" "$work/drawing" "$megabytes"
"$build/bench/kvcal_make_template" "$work/from-start" "$megabytes" --spec-at-start
"$build/bench/kvcal_make_template" "$work/long-lines" --line $((10 * 1024 * 1024))
cp -r "$root/examples/calendar" "$work/page"

# Microseconds, without a process of its own.
now() { echo "${EPOCHREALTIME/./}"; }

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

# The outputs' sizes, for the read-once floor, and their sums, to compare across processors.
out_bytes() { (cd "$1" && rm -f temp.txt && "$kvcal" data >/dev/null && stat -c %s temp.txt); }
drawing_out=$(out_bytes "$work/drawing")
page_out=$(out_bytes "$work/page")
for d in drawing from-start; do
  cat "$work/$d/xch_temp.txt" >/dev/null  # in the page cache, as the host just wrote it
done

# times[KEY] holds the case's time of each round, in microseconds, one after another.
declare -A times
# timed KEY COMMAND...: runs COMMAND and adds its time to KEY's; the time in $took.
timed() {
  local key=$1 t0 t1
  shift
  t0=$(now)
  "$@"
  t1=$(now)
  took=$((t1 - t0))
  times[$key]="${times[$key]:-} $took"
}
cat_floor() {
  cat xch_temp.txt >/dev/null
  cat xch_temp.txt >/dev/null
  cat temp.txt >copy.txt
}
cat_flushed() {
  cat_floor
  sync copy.txt
}
# page_loop PROGRAM ARGS...: the program run page_runs times in the page's folder.
page_loop() {
  local k
  for ((k = 0; k < page_runs; ++k)); do "$@" >/dev/null; done
}
declare -A sums
cd "$work/drawing"
for round in $(seq 1 "$runs"); do
  for i in "${!sets[@]}"; do
    cpu=${sets[i]}
    for j in "${!programs[@]}"; do
      rm -f temp.txt
      timed "${names[j]},$i" taskset -c "$cpu" "${programs[j]}" data >/dev/null
      if [ "$round" = 1 ] && [ "${names[j]}" = now ]; then sums[$i]=$(cksum <temp.txt); fi
    done
    timed "once,$i" taskset -c "$cpu" "$floor_once" xch_temp.txt "$drawing_out" copy.txt
    rm -f copy.txt
    timed "cat,$i" taskset -c "$cpu" bash -c "$(declare -f cat_floor); cat_floor"
    rm -f copy.txt
    timed "flushed,$i" taskset -c "$cpu" bash -c "$(declare -f cat_floor cat_flushed); cat_flushed"
    rm -f copy.txt
    cd ../from-start
    rm -f temp.txt
    timed "start,$i" taskset -c "$cpu" "$kvcal" data >/dev/null
    cd ../drawing
  done
  cd ../page
  timed page taskset -c "${sets[0]}" bash -c "$(declare -f page_loop); page_runs=$page_runs
    page_loop '$kvcal' data"
  timed page_floor taskset -c "${sets[0]}" bash -c "$(declare -f page_loop); page_runs=$page_runs
    page_loop '$floor_once' xch_temp.txt $page_out copy.txt"
  timed page_start taskset -c "${sets[0]}" bash -c "$(declare -f page_loop); page_runs=$page_runs
    page_loop '$kvcal' --version"
  cd ../drawing
done
records=$(wc -l <xch_temp.txt)
in_bytes=$(stat -c %s xch_temp.txt)

# peak_rss DIR PROGRAM CPUS: the program's maximum resident set size in KB, run in DIR.
peak_rss() {
  (cd "$1" && rm -f temp.txt && taskset -c "$3" /usr/bin/time -v "$2" data 2>&1 >/dev/null |
    awk -F': ' '/Maximum resident set size/ { print $2 }')
}
# stats A B: of the rounds' times A (and B, paired, round by round): "median slowest best" of A in
# ms, then the median of the rounds' ratios A / B and the highest of them (the slowest round).
stats() {
  awk -v a="$1" -v b="${2:-}" 'function median(v, k,   i, j, t) {
      for (i = 1; i <= k; ++i) for (j = i + 1; j <= k; ++j) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
      return k % 2 ? v[(k + 1) / 2] : (v[k / 2] + v[k / 2 + 1]) / 2
    }
    BEGIN {
      k = split(a, x, " "); split(b, y, " ")
      best = x[1]; worst = x[1]; highest = 0
      for (i = 1; i <= k; ++i) {
        if (x[i] < best) best = x[i]
        if (x[i] > worst) worst = x[i]
        r[i] = b == "" ? 0 : x[i] / y[i]
        if (r[i] > highest) highest = r[i]
        s[i] = x[i]
      }
      printf "%.1f %.1f %.1f %.3f %.3f\n", median(s, k) / 1000, worst / 1000, best / 1000,
        median(r, k), highest
    }'
}

echo "drawing: $((in_bytes / 1048576)) MB, $records lines; output $((drawing_out / 1048576)) MB"
echo "files in: $work ($(df -T "$work" | awk 'NR == 2 { print $2 }')); processors: $n;" \
  "$runs rounds; each figure the median of the rounds, the slowest round in brackets; ratios are" \
  "the medians of the rounds' own ratios, the highest of them in brackets"
for i in "${!sets[@]}"; do
  read -r om ow _ _ _ <<<"$(stats "${times[once,$i]}")"
  read -r cm cw _ _ _ <<<"$(stats "${times[cat,$i]}")"
  read -r fm fw _ _ _ <<<"$(stats "${times[flushed,$i]}")"
  echo "${labels[i]} processor(s) (taskset -c ${sets[i]}): read-once floor $om ms ($ow)," \
    "cat floor $cm ms ($cw), flushed $fm ms ($fw)"
  for j in "${!programs[@]}"; do
    key=${names[j]},$i
    read -r km kw kb ro rw <<<"$(stats "${times[$key]}" "${times[once,$i]}")"
    read -r _ _ _ rc _ <<<"$(stats "${times[$key]}" "${times[cat,$i]}")"
    read -r _ _ _ rf _ <<<"$(stats "${times[$key]}" "${times[flushed,$i]}")"
    awk -v name="${names[j]}" -v km="$km" -v kw="$kw" -v kb="$kb" -v ro="$ro" -v rw="$rw" \
      -v rc="$rc" -v rf="$rf" -v r="$records" \
      -v rss="$(peak_rss "$work/drawing" "${programs[j]}" "${sets[i]}")" \
      -v rss_long="$(peak_rss "$work/long-lines" "${programs[j]}" "${sets[i]}")" \
      'BEGIN { printf "  kvcal %s: %.1f ms (%.1f), slowest / best %.2f; to the read-once floor" \
                      " %.2f (%.2f); to cat %.2f, flushed %.2f; %.1f ns a line; peak resident" \
                      " memory %d KB, with 10 MB lines %d KB\n",
               name, km, kw, kw / kb, ro, rw, rc, rf, km * 1e6 / r, rss, rss_long }'
  done
  read -r sm sw _ rs rsw <<<"$(stats "${times[start,$i]}" "${times[now,$i]}")"
  echo "  the month not at the drawing's end: $sm ms ($sw), to the drawing decided there" \
    "$rs ($rsw)"
done
if [ "${#sets[@]}" -ge 2 ]; then
  for j in "${!programs[@]}"; do
    awk -v a="${times[${names[j]},0]}" -v b="${times[${names[j]},1]}" -v name="${names[j]}" \
      -v runs="$runs" 'BEGIN { k = split(a, x, " "); split(b, y, " ")
        for (i = 1; i <= k; ++i) w += y[i] < x[i]
        printf "kvcal %s: 2 processors faster than 1 in %d of %d rounds\n", name, w, runs }'
  done
fi
same=yes
for i in "${!sets[@]}"; do [ "${sums[$i]}" = "${sums[0]}" ] || same=no; done
echo "the same output on every number of processors: $same"
read -r pm pw _ rp rpw <<<"$(stats "${times[page]}" "${times[page_floor]}")"
read -r fm fw _ _ _ <<<"$(stats "${times[page_floor]}")"
read -r sm sw _ _ _ <<<"$(stats "${times[page_start]}")"
awk -v pm="$pm" -v pw="$pw" -v fm="$fm" -v fw="$fw" -v sm="$sm" -v sw="$sw" -v rp="$rp" \
  -v rpw="$rpw" -v k="$page_runs" -v cpu="${sets[0]}" \
  'BEGIN { printf "one page (the bundled example, %d runs a round, taskset -c %s): kvcal %.3f ms" \
                  " a run (%.3f), the read-once floor %.3f ms (%.3f), ratio %.2f (%.2f); start-up" \
                  " alone (kvcal --version) %.3f ms (%.3f)\n",
           k, cpu, pm / k, pw / k, fm / k, fw / k, rp, rpw, sm / k, sw / k }'
"$build/bench/kvcal_transform_bench" --benchmark_min_time=1 2>/dev/null |
  awk '/^BM_/ { for (i = 1; i <= NF; ++i) if ($i ~ /^items_per_second=/) {
         sub("items_per_second=", "", $i); print $1 ": " $i ($1 ~ /Almanac/ ? " months/s" : " records/s") } }'
