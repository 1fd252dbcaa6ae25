/* The DOS program's layout: an MZ header of 32 bytes without relocations, the near code segment
   (offsets from 0), the far code segment (offsets from 0: the code of kvcal_far.o, which
   cmake/dos_far.cmake makes), then the data segment's initialised part (offsets from 0 too). DOS
   gives the program its whole 64 KB data segment: the zero-filled data, the heap and, at the top,
   the stack. _start finds the data segment in SS and the far segment at CS plus the near code's
   paragraphs; the interrupt handlers find the data segment at CS plus all code's paragraphs.

   The header asks DOS for that whole data segment but takes less (the least being none past the
   file), so that a DOS short of memory still starts the program, on a small stack at the end of
   the file's data: _start then says how much memory it needs, and ends.

   A call from one code segment into the other goes through a thunk of the caller's segment
   (.nearthunks, .farthunks: dos/far_calls.cc). Any other reference between the two segments' code
   (a near call or jump, an offset taken) is wrong in the other segment, and fails the link. */
OUTPUT_FORMAT("elf32-i386")
OUTPUT_ARCH(i386)
ENTRY(_start)

__stack_top = 0xFFF0;
__stack_bytes = 0x4000;  /* a run takes about 9.5 KB of it */
__stack_floor = __stack_top - __stack_bytes;
/* Less heap than this is a failed build: the run's buffers and texts need it. */
__heap_needed = 0x6000;  /* a run takes about 18 KB of it */

SECTIONS
{
  .mz 0 : AT(0)
  {
    SHORT(0x5A4D)
    SHORT(__file_bytes % 512)
    SHORT((__file_bytes + 511) / 512)
    SHORT(0)                               /* relocations */
    SHORT(2)                               /* header paragraphs */
    SHORT(0)                               /* paragraphs needed past the file's */
    SHORT(0x1000 - __data_file_paragraphs) /* paragraphs wanted past it */
    SHORT(__code_paragraphs)               /* SS: the data segment */
    SHORT(__start_stack_top)               /* SP: the start's stack, in the file */
    SHORT(0)                               /* checksum */
    SHORT(_start)                          /* IP */
    SHORT(0)                               /* CS */
    SHORT(0x1C)                            /* relocation table */
    SHORT(0)                               /* overlay */
    LONG(0)
  }

  .text 0 : AT(32)
  {
    KEEP(*(.start))
    *(EXCLUDE_FILE(*kvcal_far.o) .text EXCLUDE_FILE(*kvcal_far.o) .text.*)
  }
  .nearthunks . : AT(32 + SIZEOF(.text))
  {
    *(.nearthunks .nearthunks.*)
    . = ALIGN(16);
  }
  __near_bytes = SIZEOF(.text) + SIZEOF(.nearthunks);
  __near_paragraphs = __near_bytes / 16;

  .fartext 0 : AT(32 + __near_bytes)
  {
    *kvcal_far.o(.text .text.*)
  }
  .farthunks . : AT(32 + __near_bytes + SIZEOF(.fartext))
  {
    *(.farthunks .farthunks.*)
    . = ALIGN(16);
  }
  __far_bytes = SIZEOF(.fartext) + SIZEOF(.farthunks);
  __code_bytes = __near_bytes + __far_bytes;
  __code_paragraphs = __code_bytes / 16;

  .data 0 : AT(32 + __code_bytes)
  {
    *(.rodata .rodata.*)
    __init_array_start = .;
    KEEP(*(SORT_BY_INIT_PRIORITY(.init_array.*)))
    KEEP(*(.init_array))
    __init_array_end = .;
    *(.data.rel.ro .data.rel.ro.*)
    *(.data .data.*)
    . = ALIGN(16);
    . += 128;
    __start_stack_top = .;
  }
  __data_file_paragraphs = SIZEOF(.data) / 16;
  __file_bytes = 32 + __code_bytes + SIZEOF(.data);

  .bss (NOLOAD) :
  {
    __bss_start = .;
    *(.bss .bss.*)
    *(COMMON)
    . = ALIGN(16);
    __bss_end = .;
  }

  /DISCARD/ : { *(.eh_frame*) *(.comment) *(.note*) *(.fini_array*) *(.dtors*) }
}

/* Only the thunks reach into the other segment. */
NOCROSSREFS(.text .fartext)
NOCROSSREFS_TO(.farthunks .text)
NOCROSSREFS_TO(.nearthunks .fartext)

/* What DOS is asked for: the PSP, the code and the data segment. */
__memory_bytes = 256 + __code_bytes + 0x10000;
ASSERT(__memory_bytes < 160 * 1024, "kvcal: the program would ask DOS for 160 KB or more")
ASSERT(__near_bytes <= 0x10000, "kvcal: the near code is larger than its 64 KB segment")
ASSERT(__far_bytes <= 0x10000, "kvcal: the far code is larger than its 64 KB segment")
ASSERT(__bss_end + __heap_needed <= __stack_floor,
       "kvcal: the static data leave the heap too little of the data segment")
