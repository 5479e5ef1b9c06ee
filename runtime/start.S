# Start-up of a tiny-model .COM: zero BSS, set the FPU to double precision,
# run static constructors, build argc/argv and call main, exit with its code.
    .code16gcc
    .section .text.start,"ax",@progbits
    .globl _start
_start:
    cld
    # DOS sets SP alone; the compiler's code addresses the stack through ESP.
    movzwl  %sp, %esp
    movw    $__bss_start, %di
    movw    $__bss_end, %cx
    subw    %di, %cx
    xorb    %al, %al
    rep stosb
    # x87 rounds every result to 53 bits, as double arithmetic on the host does.
    fninit
    fldcw   fpu_control_word
    movl    $__init_array_start, %ebx
1:  cmpl    $__init_array_end, %ebx
    jae     2f
    pushl   %ebx
    calll   *(%ebx)
    popl    %ebx
    addl    $4, %ebx
    jmp     1b
2:  calll   rt_main
    movb    $0x4c, %ah
    int     $0x21

    .section .rodata
fpu_control_word:
    .word   0x027F

    .section .note.GNU-stack,"",@progbits
