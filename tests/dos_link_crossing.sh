#!/usr/bin/env bash
# The DOS program's linker script (dos/kvcal.ld) on small programs of two code segments: calls
# between them through the thunk sections link; a near call or jump, or an offset taken, from one
# segment's code into the other's fails the link, naming the reference.
# Usage: tests/dos_link_crossing.sh SOURCE_DIR WORK_DIR
set -euo pipefail
script=$1/dos/kvcal.ld
work=$2
rm -rf "$work"
mkdir -p "$work"
command -v as >/dev/null && command -v ld >/dev/null || { echo "no binutils: skipped"; exit 77; }

fails=0
# link_case NAME WANT NEAR_CODE FAR_CODE: WANT is "links" or "fails"; the code is 16-bit
# assembly, the near code in the start section, the far code in kvcal_far.o.
link_case() {
  local name=$1 want=$2 dir=$work/$1
  mkdir -p "$dir"
  printf '  .code16\n  .section .start,"ax",@progbits\n  .globl _start\n_start:\n%s\n' "$3" >"$dir/near.s"
  printf '  .code16\n  .section .text.far_function,"ax",@progbits\n  .globl far_function\nfar_function:\n%s\n  retl\n' \
    "$4" >"$dir/far.s"
  cat >"$dir/thunks.s" <<'THUNKS'
  .code16
  .section .nearthunks.0,"ax",@progbits
  .globl far_thunk
far_thunk:
  pushl $far_function
  lretw
  .section .farthunks.0,"ax",@progbits
  .globl near_thunk
near_thunk:
  pushl $near_function
  lretw
  .section .text.near_function,"ax",@progbits
  .globl near_function
near_function:
  retl
THUNKS
  as --32 -o "$dir/near.o" "$dir/near.s"
  as --32 -o "$dir/kvcal_far.o" "$dir/far.s"
  as --32 -o "$dir/thunks.o" "$dir/thunks.s"
  local got=links
  ld -m elf_i386 -T "$script" -o "$dir/program" "$dir/near.o" "$dir/thunks.o" "$dir/kvcal_far.o" \
    >"$dir/ld.log" 2>&1 || got=fails
  if [ "$got" != "$want" ]; then
    echo "FAIL $name: the link $got, expected it $want"; cat "$dir/ld.log"; fails=$((fails + 1))
  elif [ "$want" = fails ] && ! grep -q "prohibited cross reference" "$dir/ld.log"; then
    echo "FAIL $name: the link fails for another reason"; cat "$dir/ld.log"; fails=$((fails + 1))
  else
    echo "ok $name ($got)"
  fi
}

link_case through-thunks links "  calll far_thunk" "  calll near_thunk"
link_case near-call-into-far fails "  calll far_function" ""
link_case near-jump-into-far fails "  jmp far_function" ""
link_case offset-of-far-taken fails "  movw \$far_function, %ax" ""
link_case far-call-into-near fails "  calll far_thunk" "  calll near_function"
link_case near-code-into-far-thunk fails "  calll near_thunk" ""
[ "$fails" -eq 0 ]
