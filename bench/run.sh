#!/usr/bin/env bash
# The benchmark (not part of the tests). Builds kvcal as the Linux package builds it (statically
# linked, RelWithDebInfo) and the bench tools in build-bench/, and kvcal and kvcheck linked
# dynamically in build-bench-dynamic/; generates a large calendar drawing of MEGABYTES (pages of a
# few hundred records each) with its data directory, and the same drawing with its month
# specification on the first page alone, in two places, on tmpfs (the processors alone) and on a
# disk (ext4 here; kvcal's output flushed to it); and prints, measured in the same interleaved
# rounds on the same processors:
#   - kvcal's time on the drawing against the read-once floor (bench/read_once_floor.cc: the
#     drawing read once, a file of the output's size written once in whole aligned 64 KB
#     blocks, flushed, renamed and the folder flushed: the least I/O a run can do), and against
#     the older floors of cat (the drawing read twice into /dev/null and kvcal's output copied
#     into a file, and the same with the copy flushed, sync FILE); on 1 processor, on 2 and on
#     4 (the last ones of the processors given; on 3 where only 3 are given). Each ratio is the
#     median of the rounds' own ratios (each round times every case once, in turn), with the
#     highest of them, the slowest round's, after it; each time the median of the rounds, with
#     the slowest; and how far the slowest round of kvcal, and of the floor, is from its best;
#   - the drawing whose month is not in its last bytes, as a ratio to the drawing decided from
#     there, in the same rounds;
#   - one page (the bundled example) run PAGE_RUNS times on 1 processor in each place, against
#     the read-once floor on the same page, with the static kvcal and the dynamic one, and the
#     start-up alone of each program as released and linked dynamically (--version, no file
#     touched);
#   - that the output is the same on every number of processors and in both places;
#   - kvcal's peak resident memory (/usr/bin/time -v) on each, on this drawing and on a drawing
#     and annotation files with 10 MB lines;
#   - the README's tables of these figures, in Markdown, with the goals and whether each is met;
#   - the record transformer alone in records per second (Google Benchmark).
# Usage: bench/run.sh [MEGABYTES]   (default 256; the goals, 1 / 2 / 4 processors: tmpfs within
# 1.3 / 1.1 / 1.05 of the read-once floor, the disk within 1.5 / 1.2 / 1.15, the slowest of the
# rounds within 1.25 of the best; the drawing without its month at the end within 1.1 of the one
# with; one page within 1.3 of the floor)
# Environment:
#   KVCAL_BENCH_CPUS       the processors to run on, as taskset takes them (default: all of the
#                          script's affinity mask); 1, 2 and 4 of them are timed, the last ones
#   KVCAL_BENCH_TMPFS      the folder on tmpfs (default /dev/shm/kvcal-bench), or - for none
#   KVCAL_BENCH_DISK       the folder on the disk (default build-bench/work), or - for none
#                          (the generated files are removed afterwards)
#   KVCAL_BENCH_RUNS       rounds, default 9
#   KVCAL_BENCH_PAGE_RUNS  runs of a round on one page, default 200
#   KVCAL_BENCH_PROGRAM    a kvcal to time in place of the one built
#   KVCAL_BENCH_BEFORE     an earlier kvcal timed in the same rounds, for before and after
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
megabytes=${1:-256}
runs=${KVCAL_BENCH_RUNS:-9}
page_runs=${KVCAL_BENCH_PAGE_RUNS:-200}
build=$root/build-bench
dynamic=$root/build-bench-dynamic
places=()
place_dirs=()
if [ "${KVCAL_BENCH_TMPFS:-/dev/shm/kvcal-bench}" != - ]; then
  places+=(tmpfs)
  place_dirs+=("${KVCAL_BENCH_TMPFS:-/dev/shm/kvcal-bench}")
fi
if [ "${KVCAL_BENCH_DISK:-$build/work}" != - ]; then
  places+=(disk)
  place_dirs+=("${KVCAL_BENCH_DISK:-$build/work}")
fi
[ "${#places[@]}" -gt 0 ] || { echo "run.sh: no place to put the files" >&2; exit 2; }

# The processors: those given, else the script's affinity mask; the builds run on them too.
cpu_list=${KVCAL_BENCH_CPUS:-$(taskset -pc $$ | sed 's/.*: //')}
mapfile -t allowed < <(tr , '\n' <<<"$cpu_list" |
  awk -F- '{ if (NF == 1) print $1; else for (i = $1; i <= $2; ++i) print i }')
n=${#allowed[@]}
[ "$n" -gt 0 ] || { echo "run.sh: no processor in '$cpu_list'" >&2; exit 2; }
all_cpus=$(
  IFS=,
  echo "${allowed[*]}"
)

hold() { taskset -c "$all_cpus" "$@"; }
hold cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKVCAL_TESTS=OFF \
  -DKVCAL_BENCH=ON -DKVCAL_STATIC=ON >/dev/null
hold cmake --build "$build" -j"$n" --target kvcal kvcheck kvcal_make_template \
  kvcal_transform_bench kvcal_read_once_floor >/dev/null
hold cmake -S "$root" -B "$dynamic" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKVCAL_TESTS=OFF >/dev/null
hold cmake --build "$dynamic" -j"$n" --target kvcal kvcheck >/dev/null
kvcal=${KVCAL_BENCH_PROGRAM:-$build/kvcal}
kvcal_dynamic=$dynamic/kvcal
floor_once=$build/bench/kvcal_read_once_floor

# The processor sets: the last one, the last two and the last four (three where only three).
sets=("${allowed[n - 1]}")
labels=(1)
if [ "$n" -ge 2 ]; then
  sets+=("${allowed[n - 2]},${allowed[n - 1]}")
  labels+=(2)
fi
if [ "$n" -ge 3 ]; then
  k=$((n >= 4 ? 4 : 3))
  sets+=("$(
    IFS=,
    echo "${allowed[*]:n-k}"
  )")
  labels+=("$k")
fi
programs=("$kvcal")
names=(now)
if [ -n "${KVCAL_BENCH_BEFORE:-}" ]; then
  programs=("$KVCAL_BENCH_BEFORE" "$kvcal")
  names=(before now)
fi

cleanup() { for d in "${place_dirs[@]}"; do rm -rf "$d"; done; }
trap cleanup EXIT
for p in "${!places[@]}"; do
  w=${place_dirs[p]}
  rm -rf "$w"
  mkdir -p "$w/drawing" "$w/from-start"
  hold "$build/bench/kvcal_make_template" "$w/drawing" "$megabytes"
  hold "$build/bench/kvcal_make_template" "$w/from-start" "$megabytes" --spec-at-start
  cp -r "$root/examples/calendar" "$w/page"
done
long=${place_dirs[0]}/long-lines
mkdir -p "$long"
hold "$build/bench/kvcal_make_template" "$long" --line $((10 * 1024 * 1024))

# Microseconds, without a process of its own.
now() { echo "${EPOCHREALTIME/./}"; }

# The outputs' sizes, for the read-once floor, and their sums, to compare across processors.
out_bytes() { (cd "$1" && rm -f temp.txt && "$kvcal" data >/dev/null && stat -c %s temp.txt); }
drawing_out=$(out_bytes "${place_dirs[0]}/drawing")
page_out=$(out_bytes "${place_dirs[0]}/page")
for w in "${place_dirs[@]}"; do
  for d in drawing from-start; do
    cat "$w/$d/xch_temp.txt" >/dev/null # in the page cache, as the host just wrote it
  done
done

# times[KEY] holds the case's time of each round, in microseconds, one after another.
declare -A times
# timed KEY COMMAND...: runs COMMAND and adds its time to KEY's.
timed() {
  local key=$1 t0 t1
  shift
  t0=$(now)
  "$@"
  t1=$(now)
  times[$key]="${times[$key]:-} $((t1 - t0))"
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
# paged KEY PROGRAM ARGS...: one round of the page loop on the first processor set.
paged() {
  local key=$1
  shift
  timed "$key" taskset -c "${sets[0]}" bash -c "$(declare -f page_loop); page_runs=$page_runs
    page_loop $(printf '%q ' "$@")"
}
declare -A sums
for round in $(seq 1 "$runs"); do
  for p in "${!places[@]}"; do
    w=${place_dirs[p]}
    cd "$w/drawing"
    for i in "${!sets[@]}"; do
      cpu=${sets[i]}
      for j in "${!programs[@]}"; do
        rm -f temp.txt
        timed "${names[j]},$p,$i" taskset -c "$cpu" "${programs[j]}" data >/dev/null
        if [ "$round" = 1 ] && [ "${names[j]}" = now ]; then sums[$p,$i]=$(cksum <temp.txt); fi
      done
      timed "once,$p,$i" taskset -c "$cpu" "$floor_once" xch_temp.txt "$drawing_out" copy.txt
      rm -f copy.txt
      timed "cat,$p,$i" taskset -c "$cpu" bash -c "$(declare -f cat_floor); cat_floor"
      rm -f copy.txt
      timed "flushed,$p,$i" taskset -c "$cpu" bash -c "$(declare -f cat_floor cat_flushed); cat_flushed"
      rm -f copy.txt
      cd ../from-start
      rm -f temp.txt
      timed "start,$p,$i" taskset -c "$cpu" "$kvcal" data >/dev/null
      cd ../drawing
    done
    cd "$w/page"
    paged "page,$p" "$kvcal" data
    paged "page_dynamic,$p" "$kvcal_dynamic" data
    paged "page_floor,$p" "$floor_once" xch_temp.txt "$page_out" copy.txt
  done
  paged version "$build/kvcal" --version
  paged version_dynamic "$kvcal_dynamic" --version
  paged check_version "$build/kvcheck" --version
  paged check_version_dynamic "$dynamic/kvcheck" --version
done
cd "$root"
records=$(wc -l <"${place_dirs[0]}/drawing/xch_temp.txt")
in_bytes=$(stat -c %s "${place_dirs[0]}/drawing/xch_temp.txt")

# peak_rss DIR PROGRAM CPUS: the program's maximum resident set size in KB, run in DIR.
peak_rss() {
  (cd "$1" && rm -f temp.txt && taskset -c "$3" /usr/bin/time -v "$2" data 2>&1 >/dev/null |
    awk -F': ' '/Maximum resident set size/ { print $2 }')
}
# stats A [B]: of the rounds' times A (and B, paired, round by round): "median slowest best" of A
# in ms, then the median of the rounds' ratios A / B and the highest of them (the slowest round).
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
# met VALUE GOAL: yes when VALUE is at most GOAL.
met() { awk -v v="$1" -v g="$2" 'BEGIN { print (v <= g ? "yes" : "no") }'; }
# goal_for PLACE PROCESSORS: the ratio to the read-once floor asked for.
goal_for() {
  case $1,$2 in
    tmpfs,1) echo 1.3 ;; tmpfs,2) echo 1.1 ;; tmpfs,*) echo 1.05 ;;
    disk,1) echo 1.5 ;; disk,2) echo 1.2 ;; *) echo 1.15 ;;
  esac
}

fs_type() { df -T "$1" | awk 'NR == 2 { print $2 }'; }
echo "drawing: $((in_bytes / 1048576)) MB, $records lines; output $((drawing_out / 1048576)) MB"
echo "processors given: $all_cpus; $runs rounds; each time the median of the rounds, the slowest" \
  "round in brackets; each ratio the median of the rounds' own ratios, the highest in brackets"
table=()
for p in "${!places[@]}"; do
  w=${place_dirs[p]}
  type=$(fs_type "$w")
  echo "files in $w ($type):"
  for i in "${!sets[@]}"; do
    read -r om ow ob _ _ <<<"$(stats "${times[once,$p,$i]}")"
    read -r cm cw _ _ _ <<<"$(stats "${times[cat,$p,$i]}")"
    read -r fm fw _ _ _ <<<"$(stats "${times[flushed,$p,$i]}")"
    echo "  ${labels[i]} processor(s) (taskset -c ${sets[i]}): read-once floor $om ms ($ow)," \
      "slowest / best $(awk -v w="$ow" -v b="$ob" 'BEGIN { printf "%.2f", w / b }');" \
      "cat floor $cm ms ($cw), flushed $fm ms ($fw)"
    row="| $type | ${labels[i]} (\`taskset -c ${sets[i]}\`) | $om ms ($ow) |"
    goal=$(goal_for "${places[p]}" "${labels[i]}")
    for j in "${!programs[@]}"; do
      key=${names[j]},$p,$i
      read -r km kw kb ro rw <<<"$(stats "${times[$key]}" "${times[once,$p,$i]}")"
      read -r _ _ _ rc _ <<<"$(stats "${times[$key]}" "${times[cat,$p,$i]}")"
      read -r _ _ _ rf _ <<<"$(stats "${times[$key]}" "${times[flushed,$p,$i]}")"
      rss=$(peak_rss "$w/drawing" "${programs[j]}" "${sets[i]}")
      rss_long=$(peak_rss "$long" "${programs[j]}" "${sets[i]}")
      spread=$(awk -v w="$kw" -v b="$kb" 'BEGIN { printf "%.2f", w / b }')
      awk -v name="${names[j]}" -v km="$km" -v kw="$kw" -v spread="$spread" -v ro="$ro" \
        -v rw="$rw" -v rc="$rc" -v rf="$rf" -v r="$records" -v rss="$rss" -v rl="$rss_long" \
        'BEGIN { printf "    kvcal %s: %.1f ms (%.1f), slowest / best %s; to the read-once floor" \
                        " %.2f (%.2f); to cat %.2f, flushed %.2f; %.1f ns a line; peak resident" \
                        " memory %d KB, with 10 MB lines %d KB\n",
                 name, km, kw, spread, ro, rw, rc, rf, km * 1e6 / r, rss, rl }'
      row+=" $km ms ($kw) | $(printf '%.2f (%.2f)' "$ro" "$rw") |"
      if [ "${names[j]}" = now ]; then
        now_cells=" $goal: $(met "$ro" "$goal") | $spread: $(met "$spread" 1.25) |"
        now_cells+=" $(awk -v a="$rss" -v b="$rss_long" 'BEGIN { print (a > b ? a : b) }') KB |"
      fi
    done
    read -r sm sw _ rs rsw <<<"$(stats "${times[start,$p,$i]}" "${times[now,$p,$i]}")"
    echo "    the month not at the drawing's end: $sm ms ($sw), to the drawing decided there" \
      "$rs ($rsw)"
    row+="$now_cells $(printf '%.2f (%.2f)' "$rs" "$rsw"): $(met "$rs" 1.1) |"
    table+=("$row")
  done
done
if [ "${#sets[@]}" -ge 2 ]; then
  for p in "${!places[@]}"; do
    for j in "${!programs[@]}"; do
      awk -v a="${times[${names[j]},$p,0]}" -v b="${times[${names[j]},$p,1]}" -v name="${names[j]}" \
        -v runs="$runs" -v place="$(fs_type "${place_dirs[p]}")" 'BEGIN {
          k = split(a, x, " "); split(b, y, " ")
          for (i = 1; i <= k; ++i) w += y[i] < x[i]
          printf "kvcal %s, %s: 2 processors faster than 1 in %d of %d rounds\n", name, place, w, runs }'
    done
  done
fi
same=yes
for key in "${!sums[@]}"; do [ "${sums[$key]}" = "${sums[0,0]}" ] || same=no; done
echo "the same output on every number of processors and in every place: $same"

# page_row PLACE-INDEX: the one page's figures in that place, as a row of the page table.
page_rows=()
for p in "${!places[@]}"; do
  read -r pm pw _ rp rpw <<<"$(stats "${times[page,$p]}" "${times[page_floor,$p]}")"
  read -r dm dw _ rd rdw <<<"$(stats "${times[page_dynamic,$p]}" "${times[page_floor,$p]}")"
  read -r fm fw _ _ _ <<<"$(stats "${times[page_floor,$p]}")"
  line=$(awk -v pm="$pm" -v pw="$pw" -v dm="$dm" -v dw="$dw" -v fm="$fm" -v fw="$fw" \
    -v rp="$rp" -v rpw="$rpw" -v rd="$rd" -v rdw="$rdw" -v k="$page_runs" \
    'BEGIN { printf "%.3f ms (%.3f) | %.3f ms (%.3f) | %.2f (%.2f) | %.3f ms (%.3f) | %.2f (%.2f)",
             fm / k, fw / k, pm / k, pw / k, rp, rpw, dm / k, dw / k, rd, rdw }')
  page_rows+=("| $(fs_type "${place_dirs[p]}") | $line | 1.3: $(met "$rp" 1.3) |")
  echo "one page (the bundled example, $page_runs runs a round, taskset -c ${sets[0]})," \
    "$(fs_type "${place_dirs[p]}"): floor | kvcal static | ratio | kvcal dynamic | ratio: $line"
done
startup=()
for prog in version check_version; do
  read -r sm sw _ _ _ <<<"$(stats "${times[$prog]}")"
  read -r dm dw _ rd rdw <<<"$(stats "${times[${prog}_dynamic]}" "${times[$prog]}")"
  startup+=("$(awk -v sm="$sm" -v sw="$sw" -v dm="$dm" -v dw="$dw" -v rd="$rd" -v rdw="$rdw" \
    -v k="$page_runs" 'BEGIN { printf "%.3f ms (%.3f) | %.3f ms (%.3f) | %.2f (%.2f)",
                               sm / k, sw / k, dm / k, dw / k, rd, rdw }')")
done
echo "start-up alone (--version, no file touched): static | dynamic | dynamic to static:" \
  "kvcal ${startup[0]}; kvcheck ${startup[1]}"

echo
echo "The README's tables:"
echo
head="| Files on | Processors | Read-once floor |"
rule="|---|---|---|"
for j in "${!programs[@]}"; do
  head+=" kvcal ${names[j]} | Ratio ${names[j]} |"
  rule+="---|---|"
done
echo "$head Goal met | Slowest / best within 1.25 | Peak resident memory | Month not at the end, to at the end (goal 1.1) |"
echo "$rule---|---|---|---|"
printf '%s\n' "${table[@]}"
echo
echo "| One page on | Read-once floor | kvcal (static, as packaged) | Ratio | kvcal linked dynamically | Ratio | Goal met |"
echo "|---|---|---|---|---|---|---|"
printf '%s\n' "${page_rows[@]}"
echo
echo "| Start-up alone (\`--version\`) | Static, as packaged | Linked dynamically | Dynamic to static |"
echo "|---|---|---|---|"
echo "| kvcal | ${startup[0]} |"
echo "| kvcheck | ${startup[1]} |"
echo
taskset -c "${sets[0]}" "$build/bench/kvcal_transform_bench" --benchmark_min_time=1 2>/dev/null |
  awk '/^BM_/ { for (i = 1; i <= NF; ++i) if ($i ~ /^items_per_second=/) {
         sub("items_per_second=", "", $i); print $1 ": " $i ($1 ~ /Almanac/ ? " months/s" : " records/s") } }'
