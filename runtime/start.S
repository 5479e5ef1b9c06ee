# Start-up of a tiny-model .COM: zero BSS, note the stack pointer DOS gave,
# set the FPU to double precision, run static constructors, then the C entry,
# which builds argc/argv, calls main and ends the program.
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
    movw    %sp, rt_stack_top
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

# The stack ran past its room: the message is written from a fresh stack at
# the top, since what lies below the room may be spoilt, and the program
# ends with code 3 at once.
    .section .text.rt_stack_overflow,"ax",@progbits
    .globl rt_stack_overflow
rt_stack_overflow:
    movzwl  rt_stack_top, %esp
    movw    $0x4000, %ax
    movw    $2, %bx
    movw    $stack_overflow_end - stack_overflow, %cx
    movw    $stack_overflow, %dx
    int     $0x21
    movw    $0x4c03, %ax
    int     $0x21

    .section .rodata
fpu_control_word:
    .word   0x027F
stack_overflow:
    .ascii  "Stack overflow\r\n"
stack_overflow_end:

    .section .note.GNU-stack,"",@progbits
