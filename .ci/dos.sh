#!/usr/bin/env bash
# CI, DOS part: KVCAL.EXE built with g++ and with clang (cmake/dos.cmake), and both run under
# DOSBox (headless, in one start, from one batch file) on every end-to-end fixture whose names DOS
# can hold, on failures DOSBox can produce and on a drawing of several megabytes, comparing
# temp.txt, the console (CR LF) and the exit status with what the fixture expects, or with what
# kvcal on Linux gives for the same folder. (The Linux build with the DOS program's buffer sizes
# and without threads is .ci/portable.sh's.) Called by .ci/run; prints how long each step took.
# Usage: .ci/dos.sh LINUX_KVCAL   (the kvcal of the default build; the fixtures' facts are asked of
# the fixture_facts beside it)
set -euo pipefail
linux_kvcal=$(realpath "$1")
facts=$(dirname "$linux_kvcal")/fixture_facts
cd "$(dirname "$0")/.."
root=$PWD

# mtools makes and reads the FAT floppy images of the read-only and full-disk cases.
need=(cmake make g++ g++-multilib clang binutils dosbox googletest mtools python3)
ci_part=dos
source .ci/common.sh
need_packages --no-recommends "${need[@]}"
# A build made for kvcal alone has no fixture_facts yet: it is made there.
[ -x "$facts" ] || cmake --build "$(dirname "$linux_kvcal")" --target fixture_facts -j"$jobs" >/dev/null
[ -x "$facts" ] || { echo "dos: no fixture_facts beside $linux_kvcal"; exit 1; }

# The two DOS programs (the presets dos and dos-clang); each build prints the room its segments
# have left.
declare -A preset=([G]=dos [C]=dos-clang)
declare -A program=([G]=build-dos [C]=build-dos-clang)
declare -A compiler=([G]=g++ [C]=clang++)
for p in G C; do
  t=$(clock)
  preset_configure "${preset[$p]}" >/dev/null
  preset_build "${preset[$p]}" >"${program[$p]}/build.log"
  cmake -DELF="${program[$p]}/kvcal" -DNM=nm -DEXE="${program[$p]}/KVCAL.EXE" \
    -P cmake/dos_room.cmake | sed 's/^-- /dos: /'
  took "KVCAL.EXE with ${compiler[$p]}" "$t"
done

# DOSBox's drive C: the programs (KVCALG.EXE, KVCALC.EXE), one folder for each case and program,
# OUT\ for the consoles and statuses, and RUN.BAT, which runs them all.
work=$root/build-dos/dosbox
drive=$work/c
rm -rf "$work"
mkdir -p "$drive/OUT" "$work/want"
for p in G C; do cp "${program[$p]}/KVCAL.EXE" "$drive/KVCAL$p.EXE"; done
batch=$drive/RUN.BAT
: >"$batch"
cases=()
fails=0
fail() { echo "dos: $*"; fails=$((fails + 1)); }

# Whether every name under a folder, and the argument, fit DOS's 8.3.
fits_dos() {
  local name
  while IFS= read -r name; do
    [[ "$name" =~ ^[A-Za-z0-9_~!#%\&\$-]{1,8}(\.[A-Za-z0-9_~!#%\&\$-]{1,3})?$ ]] || return 1
  done < <(find "$1" -mindepth 1 -printf '%f\n'; [ -z "$2" ] || tr '\\' '\n' <<<"${2#[A-Za-z]:}" | grep .)
}

# add_case ID FOLDER ARG WANT_STATUS WANT_CONSOLE WANT_TEMP: runs both programs in copies of FOLDER
# with ARG; WANT_CONSOLE is a file with LF line ends, WANT_TEMP a file or "none".
add_case() {
  local id=$1 folder=$2 arg=$3
  printf '%s\n' "$4" >"$work/want/$id.status"
  cp "$5" "$work/want/$id.console"
  [ "$6" = none ] && : >"$work/want/$id.none" || cp "$6" "$work/want/$id.temp"
  (cd "$folder" && find . -mindepth 1 | sort) >"$work/want/$id.files"
  for p in G C; do
    mkdir -p "$drive/$p$id"
    cp -a "$folder/." "$drive/$p$id/"
    local run="$p$id"
    printf 'CD \\%s\r\n\\KVCAL%s.EXE %s > \\OUT\\%s.CON\r\n' "$run" "$p" "$arg" "$run" >>"$batch"
    keep_status "$run"
    printf 'CD \\\r\n' >>"$batch"
  done
  cases+=("$id")
}

# Batch lines that keep the status of the run just made in OUT\RUN.ST ("S" and the status), by
# IF ERRORLEVEL and GOTO (DOSBox creates a redirection's file even where IF does not run it).
keep_status() {
  local run=$1 s
  for s in 4 3 2 1; do printf 'IF ERRORLEVEL %s GOTO %sS%s\r\n' $s "$run" $s >>"$batch"; done
  for s in 0 1 2 3 4; do
    printf ':%sS%s\r\nECHO S%s > C:\\OUT\\%s.ST\r\nGOTO %sE\r\n' "$run" $s $s "$run" "$run" >>"$batch"
  done
  printf ':%sE\r\n' "$run" >>"$batch"
}

# The end-to-end fixtures: those with a month relative to today are left out, as the real clock
# decides them.
t=$(clock)
n=0
skipped=()
for fixture in tests/e2e/*/; do
  fixture=${fixture%/}
  name=$(basename "$fixture")
  if [ "$("$facts" "$fixture" follows-today)" = 1 ]; then
    skipped+=("$name (today's month)")
    continue
  fi
  in=$("$facts" "$fixture" input)
  case $("$facts" "$fixture" argc) in
    0) arg= ;;
    1) arg=$("$facts" "$fixture" arg 0) ;;
    *) skipped+=("$name (more than one argument)"); continue ;;
  esac
  status=$("$facts" "$fixture" status)
  folder=$work/in/$name
  mkdir -p "$folder"
  [ ! -d "$in" ] || cp -a "$in/." "$folder/"
  if ! fits_dos "$folder" "$arg"; then
    skipped+=("$name (names DOS cannot hold)")
    continue
  fi
  temp=$("$facts" "$fixture" output)
  [ -n "$temp" ] || temp=none
  n=$((n + 1))
  id=$(printf '%02d' $n)
  echo "$id $name" >>"$work/names"
  add_case "$id" "$folder" "$arg" "$status" "$fixture/console" "$temp"
done

# Failures DOSBox can produce, and a drawing of several megabytes, against kvcal on Linux in the
# same folder (for TEMP.TXT a directory: status 3, nothing printed, the directory left).
linux_case() {
  local name=$1 folder=$2 arg=$3
  n=$((n + 1))
  local id
  id=$(printf '%02d' $n)
  echo "$id $name" >>"$work/names"
  local host=$work/host/$id
  mkdir -p "$host"
  cp -a "$folder/." "$host/"
  local status=0
  (cd "$host" && "$linux_kvcal" ${arg:+"$arg"} >"$work/host/$id.console" 2>/dev/null) || status=$?
  local temp
  temp=$(find "$host" -maxdepth 1 -iname temp.txt -type f)
  add_case "$id" "$folder" "$arg" "$status" "$work/host/$id.console" "${temp:-none}"
}
annotated=tests/e2e/december-1995-annotated/in
mkdir -p "$work/in/no-data-folder" "$work/in/missing-drive" "$work/in/temp-is-folder" \
  "$work/in/no-exchange" "$work/in/large"
cp "$annotated/xch_temp.txt" "$work/in/no-data-folder/"
linux_case "data folder missing" "$work/in/no-data-folder" NODATA
cp "$annotated/xch_temp.txt" "$work/in/missing-drive/"
linux_case "data folder on a missing drive" "$work/in/missing-drive" 'Q:\DATA'
cp "$annotated/xch_temp.txt" "$work/in/temp-is-folder/"
mkdir "$work/in/temp-is-folder/TEMP.TXT"
linux_case "TEMP.TXT is a folder" "$work/in/temp-is-folder" data
printf 'old\r\n' >"$work/in/no-exchange/TEMP.TXT"
linux_case "no exchange file, an older TEMP.TXT" "$work/in/no-exchange" ""
for ask in /? --version; do
  folder=$work/in/ask${ask//[\/?-]/}
  mkdir -p "$folder"
  cp "$annotated/xch_temp.txt" "$folder/"
  linux_case "kvcal $ask" "$folder" "$ask"
done
cp -a "$annotated/data" "$work/in/large/"
{
  head -c 100000 /dev/zero | tr '\0' 'x' | fold -w 300 | sed 's/$/\r/'
  for _ in $(seq 1500); do cat "$annotated/xch_temp.txt"; done
} >"$work/in/large/xch_temp.txt"
linux_case "a drawing of $(($(stat -c %s "$work/in/large/xch_temp.txt") / 1000000)) MB" \
  "$work/in/large" data
# A read-only TEMP.TXT, a full disk and a disk with room for the new TEMP.TXT but not beside the
# older one, on FAT floppy images that DOSBox's own DOS writes to (its folders of the host keep no
# read-only attribute and never fill): status 3, nothing printed, TEMP.TXT as it was, no
# temporary file left. And an older TEMP.TXT replaced where there is room: the new one in its
# place, nothing else left.
printf 'old\r\n' >"$work/old"
mkdir -p "$work/two-copies"
{
  cat tests/e2e/december-1995/in/xch_temp.txt
  for _ in $(seq 1 4000); do printf 'ch 0 0 1 0 "!d05\r\nch 0 0 1 0 "h23\r\n'; done
} >"$work/two-copies/xch_temp.txt"
(cd "$work/two-copies" && "$linux_kvcal" >/dev/null)
two_size=$(stat -c %s "$work/two-copies/temp.txt")
head -c "$two_size" /dev/zero | tr '\0' 'o' >"$work/old-two"
as --32 -o "$work/err2out.o" tests/dos/err2out.s
ld -m elf_i386 --oformat binary -Ttext 0x100 -o "$drive/ERR2OUT.COM" "$work/err2out.o"
floppy_cases=()
for p in G C; do
  for kind in RO FULL TWO SWAP; do
    image=$work/$kind$p.IMG
    mformat -i "$image" -f 1440 -C ::
    if [ $kind = TWO ]; then
      mcopy -i "$image" "$work/two-copies/xch_temp.txt" ::XCH_TEMP.TXT
    else
      mcopy -i "$image" tests/e2e/december-1995/in/xch_temp.txt ::XCH_TEMP.TXT
    fi
    if [ $kind = RO ]; then
      mcopy -i "$image" "$work/old" ::TEMP.TXT
      mattrib -i "$image" +r ::TEMP.TXT
    elif [ $kind = SWAP ]; then
      mcopy -i "$image" "$work/old" ::TEMP.TXT
    elif [ $kind = TWO ]; then
      # The older TEMP.TXT as large as the new one, and 2 KB less than that free beside it.
      mcopy -i "$image" "$work/old-two" ::TEMP.TXT
      free=$(mdir -i "$image" :: | sed -n 's/ *\([0-9 ]*\) bytes free/\1/p' | tr -d ' ')
      head -c $((free - two_size + 2048)) /dev/zero >"$work/fill"
      mcopy -i "$image" "$work/fill" ::FILL.DAT
      mdir -i "$image" :: | sed -n 's/ *\([0-9 ]*\) bytes free/\1/p' | tr -d ' ' >"$work/$kind$p.free"
    else
      # All but two sectors taken: the temporary file's first sectors fit, the rest does not.
      free=$(mdir -i "$image" :: | sed -n 's/ *\([0-9 ]*\) bytes free/\1/p' | tr -d ' ')
      head -c $((free - 1024)) /dev/zero >"$work/fill"
      mcopy -i "$image" "$work/fill" ::FILL.DAT
    fi
    mdir -i "$image" -b :: | sort >"$work/$kind$p.before"
    # The disk without room beside the older TEMP.TXT shows its standard error (ERR2OUT.COM).
    shows=$([ $kind = TWO ] && echo 'C:\ERR2OUT.COM ' || true)
    printf 'IMGMOUNT A "%s" -t floppy\r\nA:\r\n%sC:\\KVCAL%s.EXE > C:\\OUT\\%s%s.CON\r\n' \
      "$image" "$shows" $p $kind $p >>"$batch"
    keep_status "$kind$p"
    printf 'C:\r\nIMGMOUNT -U A\r\n' >>"$batch"
    floppy_cases+=("$kind$p")
  done
done
# A data folder that is not there: the one line on standard error (ERR2OUT.COM), then end (as DOS
# kvcal prints it, without a line end).
mkdir -p "$drive/DOUBT"
cp tests/e2e/december-1995/in/xch_temp.txt "$drive/DOUBT/"
doubt_line=$(cd "$drive/DOUBT" && LC_ALL=C LANG=C "$linux_kvcal" NODATA 2>&1 >/dev/null)
rm -f "$drive/DOUBT/temp.txt"
for p in G C; do
  printf 'CD \\DOUBT\r\nC:\\ERR2OUT.COM C:\\KVCAL%s.EXE NODATA > C:\\OUT\\DOUBT%s.CON\r\nCD \\\r\n' \
    $p $p >>"$batch"
done
printf 'EXIT\r\n' >>"$batch"
took "$n cases made ready (skipped: ${skipped[*]:-none})" "$t"

# One DOSBox start for every case. A hung DOSBox ignores SIGTERM: the time limit kills it.
cat >"$work/dosbox.conf" <<CONF
[sdl]
output=surface
[dosbox]
memsize=16
[cpu]
core=normal
cycles=max
[mixer]
nosound=true
[speaker]
pcspeaker=false
[autoexec]
mount c "$drive"
c:
call RUN.BAT
exit
CONF
t=$(clock)
if ! SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout -s KILL 240 \
  dosbox -conf "$work/dosbox.conf" -exit >"$work/dosbox.log" 2>&1; then
  echo "dos: DOSBox did not finish within its time limit"; tail -20 "$work/dosbox.log"; exit 1
fi
took "DOSBox, $((2 * n + ${#floppy_cases[@]})) runs" "$t"

# The results. DOSBox names the files it creates in upper case; names are compared ignoring case.
for id in "${cases[@]}"; do
  name=$(sed -n "s/^$id //p" "$work/names")
  want_status=$(cat "$work/want/$id.status")
  for p in G C; do
    run=$p$id what="${compiler[$p]} $name"
    got_status=$(tr -d ' \r\n' <"$drive/OUT/$run.ST" 2>/dev/null | sed 's/^S//')
    [ "$got_status" = "$want_status" ] || fail "$what: status ${got_status:-none}, expected $want_status"
    if ! cmp -s <(perl -pe 's/\n/\r\n/' "$work/want/$id.console") "$drive/OUT/$run.CON"; then
      fail "$what: console $(od -An -c "$drive/OUT/$run.CON" | tr -s ' '), expected $(od -An -c "$work/want/$id.console" | tr -s ' ') with CR LF"
    fi
    got_temp=$(find "$drive/$run" -maxdepth 1 -iname temp.txt -type f | head -1)
    if [ -f "$work/want/$id.temp" ]; then
      if [ -z "$got_temp" ] || ! cmp -s "$got_temp" "$work/want/$id.temp"; then
        fail "$what: temp.txt differs"
      fi
    elif [ -n "$got_temp" ]; then
      fail "$what: temp.txt written where none may be"
    fi
    got_files=$(cd "$drive/$run" && find . -mindepth 1 | tr 'A-Z' 'a-z' | sort)
    want_files=$( (cat "$work/want/$id.files"; [ ! -f "$work/want/$id.temp" ] || echo ./temp.txt) |
      tr 'A-Z' 'a-z' | sort -u)
    [ "$got_files" = "$want_files" ] || fail "$what: the folder holds $(echo $got_files), expected $(echo $want_files)"
  done
done
declare -A floppy_what=([RO]="read-only TEMP.TXT" [FULL]="full disk"
  [TWO]="no room for the new TEMP.TXT beside the older one" [SWAP]="an older TEMP.TXT replaced")
for run in "${floppy_cases[@]}"; do
  what="${compiler[${run: -1}]} ${floppy_what[${run%?}]}"
  image=$work/$run.IMG
  got_status=$(tr -d ' \r\n' <"$drive/OUT/$run.ST" 2>/dev/null | sed 's/^S//')
  if [ "${run%?}" = SWAP ]; then
    [ "$got_status" = 0 ] || fail "$what: status ${got_status:-none}, expected 0"
    [ "$(mdir -i "$image" -b :: | sort | tr '\n' ' ')" = "::/TEMP.TXT ::/XCH_TEMP.TXT " ] ||
      fail "$what: the disk holds $(mdir -i "$image" -b :: | tr '\n' ' ')"
    cmp -s <(mtype -i "$image" ::TEMP.TXT) tests/e2e/december-1995/temp.txt ||
      fail "$what: TEMP.TXT is not the new one"
    continue
  fi
  [ "$got_status" = 3 ] || fail "$what: status ${got_status:-none}, expected 3"
  if [ "${run%?}" = TWO ]; then
    # One line with the room the output had: what the disk had free, less at most two chunks.
    free=$(cat "$work/$run.free")
    room=$(sed -n 's/^kvcal: temp.txt: disk full: the output needs more than the \([0-9]*\) bytes free beside the older one\r$/\1/p' \
      "$drive/OUT/$run.CON")
    [ -n "$room" ] && [ "$room" -le "$free" ] && [ "$room" -ge $((free - 8192)) ] &&
      [ "$(wc -l <"$drive/OUT/$run.CON")" = 1 ] ||
      fail "$what: the console says $(od -An -c "$drive/OUT/$run.CON" | tr -s ' '), $free bytes were free"
  else
    [ ! -s "$drive/OUT/$run.CON" ] || fail "$what: the console says $(cat "$drive/OUT/$run.CON")"
  fi
  diff -q <(mdir -i "$image" -b :: | sort) "$work/$run.before" >/dev/null ||
    fail "$what: the disk holds $(mdir -i "$image" -b :: | tr '\n' ' ')"
  if [ "${run%?}" = RO ] && ! cmp -s <(mtype -i "$image" ::TEMP.TXT) "$work/old"; then
    fail "$what: TEMP.TXT changed"
  fi
  if [ "${run%?}" = TWO ] && ! cmp -s <(mtype -i "$image" ::TEMP.TXT) "$work/old-two"; then
    fail "$what: TEMP.TXT changed"
  fi
done
for p in G C; do
  [ "$(cat "$drive/OUT/DOUBT$p.CON" 2>/dev/null)" = "$doubt_line"$'\r\nend' ] ||
    fail "${compiler[$p]} data folder not there: the console says $(od -An -c "$drive/OUT/DOUBT$p.CON" | tr -s ' ')"
done
if [ "$fails" -gt 0 ]; then
  echo "dos: $fails checks failed"; exit 1
fi
echo "dos: ${#cases[@]} cases, each with both programs, give the expected temp.txt, console and status;"
echo "dos: a read-only TEMP.TXT, a full disk and no room beside the older TEMP.TXT give status 3"
echo "dos: and leave the disk as it was; an older TEMP.TXT is replaced, nothing else left"

# The almanac without a coprocessor: NO387.COM hides it (tests/dos/no387.s), and both programs
# fill every month of 1873 to 2200, the almanac's years, in one DOSBox start; each TEMP.TXT must be
# kvcal's on Linux for the same drawing (with a coprocessor, the cases above give Linux's bytes).
# Then, in the same start, EAT.COM leaves about 120 KB free and both programs must say, through
# ERR2OUT.COM (which shows a batch file the standard error), how much memory they need.
t=$(clock)
sweep=$root/build-dos/no387
rm -rf "$sweep"
mkdir -p "$sweep/c" "$sweep/linux"
for tool in no387 eat err2out; do
  as --32 -o "$sweep/$tool.o" "tests/dos/$tool.s"
  ld -m elf_i386 --oformat binary -Ttext 0x100 -o "$sweep/c/${tool^^}.COM" "$sweep/$tool.o"
done
cp -a examples/almanac/data "$sweep/c/DATA"
for p in G C; do cp "${program[$p]}/KVCAL.EXE" "$sweep/c/KVCAL$p.EXE"; done
drawing=examples/almanac/xch_temp.txt
grep -q '"\$2025/09 ' "$drawing" || { echo "dos: $drawing has no month specification \$2025/09"; exit 1; }
# One drawing a month, for Linux and for both programs, and the batch file, written at once.
perl -e '
  my ($drawing, $sweep) = @ARGV;
  open(my $in, "<:raw", $drawing) or die; local $/; my $text = <$in>;
  open(my $bat, ">:raw", "$sweep/c/RUN.BAT") or die;
  print $bat "NO387.COM\r\nIF ERRORLEVEL 1 GOTO NOEM\r\n";
  for my $y (1873 .. 2200) {
    for my $m (map { sprintf "%02d", $_ } 1 .. 12) {
      (my $month = $text) =~ s/"\$2025\/09 /"\$$y\/$m /;
      for my $folder ("linux/$y$m", "c/G/$y/$m", "c/C/$y/$m") {
        my $path = "$sweep";
        for (split m{/}, $folder) { $path .= "/$_"; mkdir $path; }
        open(my $out, ">:raw", "$path/" . ($folder =~ /^linux/ ? "xch_temp.txt" : "XCH_TEMP.TXT")) or die;
        print $out $month;
      }
      print $bat "CD \\$_\\$y\\$m\r\n\\KVCAL$_.EXE C:\\DATA > NUL\r\n" for qw(G C);
    }
  }
  # Last, as EAT.COM stays: both programs with about 120 KB free, their standard error kept.
  print $bat "\\EAT.COM\r\n";
  for my $p (qw(G C)) {
    mkdir "$sweep/c/LOW$p";
    print $bat "CD \\LOW$p\r\n\\ERR2OUT.COM C:\\KVCAL$p.EXE C:\\DATA > ERR.TXT\r\n";
    print $bat "IF ERRORLEVEL $_ GOTO L${p}S$_\r\n" for (4, 3, 2, 1);
    print $bat ":L${p}S$_\r\nECHO S$_ > ST.TXT\r\nGOTO L${p}E\r\n" for (0 .. 4);
    print $bat ":L${p}E\r\n";
  }
  print $bat "GOTO DONE\r\n:NOEM\r\nECHO still > C:\\EM.ERR\r\n:DONE\r\nEXIT\r\n";
' "$drawing" "$sweep"
months=$(find "$sweep/linux" -mindepth 1 -maxdepth 1 -type d | wc -l)
find "$sweep/linux" -mindepth 1 -maxdepth 1 -type d -print0 |
  xargs -0 -P"$jobs" -I{} sh -c 'cd "$1" && "$2" "$3" >/dev/null' sh {} "$linux_kvcal" "$sweep/c/DATA"
sed -e "s|^mount c .*|mount c \"$sweep/c\"|" "$work/dosbox.conf" >"$sweep/dosbox.conf"
took "$months months made ready for the sweep without a coprocessor" "$t"
t=$(clock)
if ! SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout -s KILL 600 \
  dosbox -conf "$sweep/dosbox.conf" -exit >"$sweep/dosbox.log" 2>&1; then
  echo "dos: DOSBox did not finish the sweep within its time limit"; tail -20 "$sweep/dosbox.log"; exit 1
fi
took "DOSBox without a coprocessor, $((2 * months)) runs" "$t"
[ ! -e "$sweep/c/EM.ERR" ] || { echo "dos: NO387.COM did not hide the coprocessor"; exit 1; }
for p in G C; do
  # The months whose TEMP.TXT (as DOSBox names what DOS creates) is missing or differs.
  differ=$(perl -e '
    my ($sweep, $p) = @ARGV;
    sub bytes { open(my $f, "<:raw", $_[0]) or return undef; local $/; return <$f>; }
    for my $y (1873 .. 2200) {
      for my $m (map { sprintf "%02d", $_ } 1 .. 12) {
        my $got = bytes("$sweep/c/$p/$y/$m/TEMP.TXT");
        print "$y-$m " unless defined $got && $got eq bytes("$sweep/linux/$y$m/temp.txt");
      }
    }' "$sweep" "$p")
  [ -z "$differ" ] ||
    fail "${compiler[$p]} without a coprocessor: $(wc -w <<<"$differ") months differ from Linux's: $(cut -d' ' -f1-10 <<<"$differ")"
done
# Too little memory: status 3, one line on standard error, nothing written.
for p in G C; do
  low=$sweep/c/LOW$p
  got_status=$(tr -d ' \r\n' <"$low/ST.TXT" 2>/dev/null | sed 's/^S//')
  [ "$got_status" = 3 ] || fail "${compiler[$p]} with 120 KB free: status ${got_status:-none}, expected 3"
  grep -qaE '^kvcal: needs [0-9]+ KB of free memory, DOS has [0-9]+ KB'$'\r''$' "$low/ERR.TXT" &&
    [ "$(wc -l <"$low/ERR.TXT")" = 1 ] ||
    fail "${compiler[$p]} with 120 KB free: the console says $(od -An -c "$low/ERR.TXT" | tr -s ' ')"
  [ -z "$(find "$low" -iname temp.txt)" ] || fail "${compiler[$p]} with 120 KB free: TEMP.TXT written"
done
if [ "$fails" -gt 0 ]; then
  echo "dos: $fails checks failed"; exit 1
fi
echo "dos: without a coprocessor, every month of 1873 to 2200 gives Linux's TEMP.TXT, with both programs"
echo "dos: with too little memory both say how much they need, in one line, and end with status 3"

# The package: KVCAL.EXE as built, the documents as plain text a DOS screen shows.
t=$(clock)
cmake -DKVCAL_PACKAGE_SIDES=dos -DKVCAL_WERROR=ON -P cmake/package.cmake >/dev/null
version=$(sed -n 's/^project(kvcal VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
unpacked=$work/package
mkdir -p "$unpacked"
(cd "$unpacked" && cmake -E tar xf "$root/dist/kvcal-$version-dos.zip")
for f in KVCAL.EXE README.TXT LICENSE.TXT DOCS/USERGUID.TXT EXAMPLES/DEC1995/xch_temp.txt; do
  [ -f "$unpacked/KVCAL/$f" ] || { echo "dos: package: no KVCAL/$f"; exit 1; }
done
for f in READMEJ.TXT DOCS/EXCHANGE.TXT DOCS/HOLIDAYS.TXT; do
  [ -f "$unpacked/KVCAL/$f" ] || { echo "dos: package: no KVCAL/$f"; exit 1; }
done
bash tests/dos_texts_check.sh "$unpacked/KVCAL" | sed 's/^/dos: package: /'
[ "${PIPESTATUS[0]}" -eq 0 ] || exit 1
# The memory README.TXT states is what KVCAL.EXE's header asks for.
memory=$(cmake -DEXE="$unpacked/KVCAL/KVCAL.EXE" -P cmake/dos_memory.cmake)
grep -q "${memory} bytes" <(tr '\r\n' '  ' <"$unpacked/KVCAL/README.TXT" | tr -s ' ') ||
  { echo "dos: package: README.TXT does not state the $memory bytes KVCAL.EXE asks for"; exit 1; }
took "kvcal-$version-dos.zip packed and checked" "$t"
