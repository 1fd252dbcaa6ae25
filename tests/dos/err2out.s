# ERR2OUT.COM, a test tool for DOSBox, whose batch files see no standard error:
#   ERR2OUT PROGRAM [ARGUMENTS] > FILE
# runs the program with its standard error sent where its standard output goes, and ends with
# the program's status (255 when it could not be started).
#   as --32 -o err2out.o err2out.s && ld -m elf_i386 --oformat binary -Ttext 0x100 -o ERR2OUT.COM err2out.o
  .code16
  .text
  .globl _start
_start:
  # Keep the first 1 KB of the memory DOS gave (the PSP, this code and its stack at the end): the
  # child gets the rest.
  movw $0x400, %sp
  movw $0x40, %bx
  movb $0x4a, %ah
  int $0x21
  # Handle 2 becomes a copy of handle 1.
  movw $1, %bx
  movw $2, %cx
  movb $0x46, %ah
  int $0x21
  # The command tail: the program's name, then what the program gets.
  cld
  movw $0x81, %si
1:
  lodsb
  cmpb $0x20, %al
  je 1b
  decw %si
  movw $path, %di
2:
  lodsb
  cmpb $0x20, %al
  je 3f
  cmpb $0x0d, %al
  je 3f
  stosb
  jmp 2b
3:
  movb $0, %al
  stosb
  decw %si
  movw $tail + 1, %di
  xorw %cx, %cx
4:
  lodsb
  stosb
  cmpb $0x0d, %al
  je 5f
  incw %cx
  jmp 4b
5:
  movb %cl, tail
  movw %cs, block + 4
  movw %cs, block + 8
  movw %cs, block + 12
  movw %sp, saved_sp
  movw $path, %dx
  movw $block, %bx
  movw $0x4b00, %ax
  int $0x21
  cli
  movw %cs, %bx
  movw %bx, %ss
  movw %bx, %ds
  movw %bx, %es
  movw saved_sp, %sp
  sti
  jc 6f
  movb $0x4d, %ah
  int $0x21
  movb $0x4c, %ah
  int $0x21
6:
  movw $0x4cff, %ax
  int $0x21

saved_sp:
  .word 0
block:
  .word 0, tail, 0, 0x5c, 0, 0x6c, 0
path:
  .space 80
tail:
  .space 130
