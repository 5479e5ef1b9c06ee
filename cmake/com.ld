/* Tiny-model DOS .COM: code, data, heap and stack share one 64 KB segment,
   linked as ELF (so that unused sections can be dropped) and then copied out
   as a flat image by objcopy;
   loaded at offset 100h after the PSP. */
OUTPUT_FORMAT(elf32-i386)
ENTRY(_start)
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
    .data : { *(.data .data.*) }
    .bss : {
        __bss_start = .;
        *(.bss .bss.*)
        *(COMMON)
        __bss_end = .;
    }
    /* Leave room for a heap and a stack of their own. */
    ASSERT(__bss_end < 0xF000, "program too large for a tiny-model .COM")
    /DISCARD/ : {
        *(.eh_frame*) *(.comment) *(.note*) *(.fini_array*) *(.dtors*)
        *(.gnu.hash) *(.hash) *(.dynsym) *(.dynstr) *(.interp)
    }
}
