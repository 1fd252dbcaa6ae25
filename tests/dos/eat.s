# EAT.COM, a test tool for DOSBox: stays resident in all of the free memory DOS gave it but the
# last 120 KB (7680 paragraphs), so that the programs run after it in the same DOSBox start find
# about 120 KB free: room for KVCAL.EXE's file, not for all it asks.
#   as --32 -o eat.o eat.s && ld -m elf_i386 --oformat binary -Ttext 0x100 -o EAT.COM eat.o
  .code16
  .text
  .globl _start
_start:
  movw 2, %dx
  movw %cs, %ax
  subw %ax, %dx
  subw $7680, %dx
  movw $0x3100, %ax
  int $0x21
