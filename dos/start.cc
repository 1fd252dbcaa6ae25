// The DOS program's start-up and interrupt handlers, in assembly where no C++ may run yet or where
// DOS calls in with its own registers.
//
// DOS loads the MZ program (header made by dos/kvcal.ld) with CS at its code segment, SS at its
// data segment, SP on a small stack at the end of the file's data and DS = ES = the PSP. _start
// first makes sure that DOS gave it the whole data segment (else it says how much memory it needs
// and how much DOS has, and ends with status 3) and moves SP to the segment's top; then it makes
// sure of a 386, with 8086 instructions alone (a machine without one is told so and the program
// ends with status 3), and looks for a math coprocessor: the almanac's theory computes in doubles,
// and without one the almanac comes from its table (almanac/almanac_facts.h). It then clears the
// data segment's zero-filled part, copies the PSP's command tail into it, loads DS and ES with the
// data segment, notes where the two code segments lie and calls dos_start (C++, in 32-bit
// registers).
#include <cstddef>
#include <cstdint>
#include <new>

#include "dos/arena.h"
#include "dos/dos_calls.h"

int main();

namespace kvcal::dos {
void start_heap(void* from, void* to);
}

extern "C" {

// Set by _start and the handlers below, and by the code of dos_calls.h.
std::uint16_t dos_psp = 0;
char dos_command_tail[128] = {};
std::uint16_t dos_live_handle = 0;     // 0: no temporary file being written
char dos_live_temporary[128] = {};     // its path, as given to DOS
char dos_live_older[128] = {};         // the older output's name of the run's own, while it has one
char dos_live_target[128] = {};        // the output's own name, while the older one has another
std::uint8_t dos_run_complete = 0;     // set once "end" is out: a stop changes nothing
std::uint16_t dos_critical_error = 0;  // DI's low byte at the last int 24h
extern std::uint16_t dos_near_segment, dos_far_segment;
std::uint16_t dos_has_coprocessor = 0;
extern const char dos_no_386_text[], dos_stopped_text[];
// "$" ends it for int 21h, 09h.
const char dos_no_386_text[] = "kvcal: needs a 386 or later\r\n$";
const char dos_stopped_text[] = "kvcal: stopped\r\n";

// What the linker script gives: the bounds of the zero-filled data, of the constructors' table,
// and the stack's room at the top of the data segment.
extern char __bss_start[], __bss_end[], __stack_floor[];
extern void (*__init_array_start[])();
extern void (*__init_array_end[])();

[[noreturn]] void dos_start();

}  // extern "C"

asm(R"(
  # The start's words when DOS gave too little memory: "kvcal: needs N KB of free memory, DOS has
  # M KB".
  .section .rodata.dos_memory,"a",@progbits
dos_needs_text:
  .ascii "kvcal: needs "
dos_needs_end:
dos_has_text:
  .ascii " KB of free memory, DOS has "
dos_has_end:
dos_kb_text:
  .ascii " KB\r\n"
dos_kb_end:
  .section .data.dos_digits,"aw",@progbits
  .ascii "00000"
dos_digits_end:

  .section .start,"ax",@progbits
  .code16
  .globl _start
_start:
  # Memory first, in 8086 instructions on the start's stack: the block DOS gave ends at the
  # paragraph the PSP (DS) holds at offset 2, and must reach the data segment's end.
  movw 2, %ax
  movw %ss, %bx
  addw $0x1000, %bx
  cmpw %bx, %ax
  jae 10f
  movw %ds, %cx
  subw %cx, %bx            # the paragraphs needed
  subw %cx, %ax            # and given
  movw %ss, %cx
  movw %cx, %ds            # the texts
  movw %ax, %si
  movw $dos_needs_text, %dx
  movw $dos_needs_end - dos_needs_text, %cx
  call 11f
  movw %bx, %ax
  addw $63, %ax
  call 12f
  movw $dos_has_text, %dx
  movw $dos_has_end - dos_has_text, %cx
  call 11f
  movw %si, %ax
  call 12f
  movw $dos_kb_text, %dx
  movw $dos_kb_end - dos_kb_text, %cx
  call 11f
  movw $0x4c03, %ax
  int $0x21
11:
  # CX bytes at DX to standard error.
  pushw %bx
  movw $2, %bx
  movb $0x40, %ah
  int $0x21
  popw %bx
  ret
12:
  # AX paragraphs as whole KB (AX / 64), in digits, to standard error.
  movb $6, %cl
  shrw %cl, %ax
  movw $dos_digits_end, %di
  movw $10, %cx
13:
  xorw %dx, %dx
  divw %cx
  addb $0x30, %dl
  decw %di
  movb %dl, (%di)
  testw %ax, %ax
  jnz 13b
  movw %di, %dx
  movw $dos_digits_end, %cx
  subw %di, %cx
  jmp 11b
10:
  movw $__stack_top, %sp

  # A 386 can change FLAGS bits 12 to 15; an 8086 keeps them set, a 286 in real mode clear.
  pushfw
  popw %cx
  movw %cx, %ax
  andw $0x0fff, %ax
  pushw %ax
  popfw
  pushfw
  popw %ax
  andw $0xf000, %ax
  cmpw $0xf000, %ax
  je 1f
  movw %cx, %ax
  orw $0xf000, %ax
  pushw %ax
  popfw
  pushfw
  popw %ax
  pushw %cx
  popfw
  testw $0xf000, %ax
  jnz 2f
  jmp 3f
1:
  pushw %cx
  popfw
3:
  movw $dos_no_386_text, %dx
  jmp 6f
2:
  # A math coprocessor: none emulated (the EM bit of the machine status word), and one that
  # answers FNINIT with a clear status word and the control word it sets. It is then set to
  # round to nearest in double precision with every exception masked (027Fh). Whether there is
  # one waits on the stack for dos_has_coprocessor.
  smsw %ax
  testw $0x4, %ax
  jnz 7f
  subw $2, %sp
  movw %sp, %bp
  fninit
  movw $0x5a5a, (%bp)
  fnstsw (%bp)
  cmpb $0, (%bp)
  jne 8f
  fnstcw (%bp)
  movw (%bp), %ax
  andw $0x103f, %ax
  cmpw $0x003f, %ax
  jne 8f
  movw $0x027f, (%bp)
  fldcw (%bp)
  movw $1, (%bp)
  jmp 9f
8:
  addw $2, %sp
7:
  pushw $0
  jmp 9f
6:
  movw %ss, %ax
  movw %ax, %ds
  movb $0x09, %ah
  int $0x21
  movw $0x4c03, %ax
  int $0x21
9:
  cld
  movw %ds, %dx            # the PSP
  movw %ss, %bx            # the data segment
  movw %bx, %es
  movw $__bss_start, %di
  movw $__bss_end, %cx
  subw %di, %cx
  xorb %al, %al
  rep stosb
  movw $0x80, %si
  movw $dos_command_tail, %di
  movw $128, %cx
  rep movsb
  movw %bx, %ds
  movw %dx, dos_psp
  popw dos_has_coprocessor
  movw %cs, %ax            # the code segments (dos/far_calls.cc)
  movw %ax, dos_near_segment
  addw $__near_paragraphs, %ax
  movw %ax, dos_far_segment
  movzwl %sp, %esp
  xorl %ebp, %ebp
  calll dos_start

  # int 23h (Ctrl-C, and Ctrl-Break through the BIOS's int 1Bh and DOS): the temporary file being
  # written is closed and removed, the older output put back as undo_swap does, and the run ends
  # with status 3; after "end", nothing.
  .globl dos_break_handler
dos_break_handler:
  # Once the run is complete, DOS goes on with the call it was in (an iret, registers as they
  # were).
  pushw %ds
  pushw %ax
  movw %cs, %ax
  addw $__code_paragraphs, %ax
  movw %ax, %ds
  cmpb $0, dos_run_complete
  popw %ax
  popw %ds
  je 7f
  iret
7:
  movw %cs, %ax
  addw $__code_paragraphs, %ax
  movw %ax, %ds
  movw %ax, %es
  movw dos_live_handle, %bx
  testw %bx, %bx
  jz 5f
  movb $0x3e, %ah
  int $0x21
5:
  cmpb $0, dos_live_temporary
  je 4f
  movw $dos_live_temporary, %dx
  movb $0x41, %ah
  int $0x21
4:
  # The older output renamed aside (dos/output_swap.h): put back onto its name, or removed where
  # the new one stands there already.
  cmpb $0, dos_live_older
  je 6f
  movw $dos_live_older, %dx
  movw $dos_live_target, %di
  movb $0x56, %ah
  int $0x21
  jnc 6f
  movw $dos_live_older, %dx
  movb $0x41, %ah
  int $0x21
6:
  movw $2, %bx
  movw $16, %cx
  movw $dos_stopped_text, %dx
  movb $0x40, %ah
  int $0x21
  movw $0x4c03, %ax
  int $0x21

  # int 24h (a critical error: a write-protected disk, a drive not ready): its code is kept for
  # the error's text and the call that met it fails, instead of DOS asking the user.
  .globl dos_critical_handler
dos_critical_handler:
  pushw %ds
  pushw %ax
  movw %cs, %ax
  addw $__code_paragraphs, %ax
  movw %ax, %ds
  movw %di, dos_critical_error
  popw %ax
  popw %ds
  movb $3, %al
  iret

  .code16gcc
  .text
)");

extern "C" [[noreturn]] void dos_start() {
  kvcal::dos::start_heap(__bss_end, __stack_floor);
  for (void (**f)() = __init_array_start; f != __init_array_end; ++f) (*f)();
  kvcal::dos::exit_process(main());
}
