// Calls between the DOS program's two code segments. The code of the first (near) segment and of
// the second (far) one calls the other's functions by name as always; the link
// (cmake/dos_far.cmake) makes every such name a thunk in the caller's own segment, which pushes the
// callee's offset and jumps to the helper below. The helper keeps the caller's return (offset and
// segment) on a stack of far returns, puts the callee segment's "back" label where the return
// address was, and enters the callee by a far return. The callee thus finds its arguments
// (registers and stack) as after a near call and ends with its near return into the back label of
// its own segment, which takes the caller's return off that stack and goes back by a far return:
// EAX and EDX (the result) and the callee-saved registers pass through untouched, ECX and the flags
// do not (as at any call).
//
// The stack of far returns holds one entry for each cross-segment call under way; one deeper than
// it can hold ends the run with status 3 and one line.
#include <cstdint>

extern "C" {

constexpr int far_call_depth = 32;
// Each entry: the caller's return offset (4 bytes, as a near call pushes it), its code segment.
std::uint32_t dos_far_returns[2 * far_call_depth] = {};
std::uint32_t* dos_far_top = dos_far_returns;
// Set by _start: the code segments' paragraphs.
std::uint16_t dos_near_segment = 0, dos_far_segment = 0;
extern const char dos_far_calls_too_deep_text[];
const char dos_far_calls_too_deep_text[] = "kvcal: internal error\r\n$";

}  // extern "C"

// The helper and back label of each segment, from one macro: the helper for calls into the far
// segment lies in the near one and takes the far one's back label, and the other way round.
asm(R"(
  .code16
  .macro cross_segment to, from, target_segment
  .section .\from\()thunks.calls,"ax",@progbits
  .globl kvcal_to_\to
kvcal_to_\to:
  # (%esp): the callee's offset; 4(%esp): the caller's return.
  pushl %eax
  pushl %ebx
  movl dos_far_top, %ebx
  cmpl $dos_far_returns + 8 * 32, %ebx
  jae 1f
  movl 12(%esp), %eax
  movl %eax, (%ebx)
  movw %cs, 4(%ebx)
  addl $8, %ebx
  movl %ebx, dos_far_top
  movl $kvcal_back_in_\to, 12(%esp)
  movw \target_segment, %ax
  movw %ax, 10(%esp)
  popl %ebx
  popl %eax
  lretw
1:
  movw $dos_far_calls_too_deep_text, %dx
  movb $0x09, %ah
  int $0x21
  movw $0x4c03, %ax
  int $0x21

  .section .\to\()thunks.calls,"ax",@progbits
  .globl kvcal_back_in_\to
kvcal_back_in_\to:
  movl dos_far_top, %ecx
  subl $8, %ecx
  movl %ecx, dos_far_top
  pushw 4(%ecx)
  pushw (%ecx)
  lretw
  .endm

  cross_segment far, near, dos_far_segment
  cross_segment near, far, dos_near_segment

  .code16gcc
  .text
)");
