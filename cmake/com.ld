/* Tiny-model DOS .COM: code, data, heap and stack share one 64 KB segment,
   linked as ELF (so that unused sections can be dropped) and then copied out
   as a flat image by objcopy; loaded at offset 100h after the PSP.
   From the top: the stack's room below FFFEh (doskit_stack_size bytes, set
   with DOSKIT_STACK_SIZE, 8 KB by default), a guard of doskit_stack_guard
   bytes, then the heap down to the end of the program's data. */
OUTPUT_FORMAT(elf32-i386)
ENTRY(_start)

doskit_stack_size = DEFINED(doskit_stack_size) ? doskit_stack_size : 8192;
doskit_stack_guard = 256;
/* The smallest heap a program may be left with. */
doskit_heap_minimum = 4096;

SECTIONS
{
    . = 0x100;
    .text : {
        KEEP(*(.text.start))
        *(.text .text.*)
    }
    .rodata : { *(.rodata .rodata.*) }
    .init_array : {
        __init_array_start = .;
        KEEP(*(SORT_BY_INIT_PRIORITY(.init_array.*) SORT_BY_INIT_PRIORITY(.ctors.*)))
        KEEP(*(.init_array .ctors))
        __init_array_end = .;
    }
    .fini_array : {
        __fini_array_start = .;
        KEEP(*(SORT_BY_INIT_PRIORITY(.fini_array.*)))
        KEEP(*(.fini_array))
        __fini_array_end = .;
    }
    .data : { *(.data .data.*) }
    .bss : {
        __bss_start = .;
        *(.bss .bss.*)
        *(COMMON)
        __bss_end = .;
    }
    ASSERT(doskit_stack_size >= 1024 && doskit_stack_size <= 0xF000,
           "doskit: the stack size (DOSKIT_STACK_SIZE) must be 1024 to 61440 bytes")
    ASSERT(__bss_end + doskit_heap_minimum + doskit_stack_guard + doskit_stack_size <= 0xFFFE,
           "doskit: program too large for a .COM: its code and data, 4 KB of heap and the stack (DOSKIT_STACK_SIZE, 8 KB by default) must fit in 64 KB")
    /DISCARD/ : {
        *(.eh_frame*) *(.comment) *(.note*) *(.dtors*)
        *(.gnu.hash) *(.hash) *(.dynsym) *(.dynstr) *(.interp)
    }
}
