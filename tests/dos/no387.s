# NO387.COM, a test tool for DOSBox: sets the EM bit of CR0, which tells programs that no math
# coprocessor is present (real mode lets a program write CR0), and ends with status 0 when the
# machine status word then shows it set, 1 when not. The programs run after it in the same DOSBox
# start find no coprocessor.
#   as --32 -o no387.o no387.s && ld -m elf_i386 --oformat binary -Ttext 0x100 -o NO387.COM no387.o
  .code16
  .text
  .globl _start
_start:
  movl %cr0, %eax
  orl $4, %eax
  movl %eax, %cr0
  smsw %ax
  shrw $2, %ax
  andb $1, %al
  xorb $1, %al
  movb $0x4c, %ah
  int $0x21
