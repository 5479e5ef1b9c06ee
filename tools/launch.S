# A DOS program that starts another with its standard streams on files, so
# an emulator's backend can keep what the program wrote to each:
#   LAUNCH.COM STEM
# reads the command line to run from STEM.CMD (a program's path with its
# extension, then its command tail as typed), makes STEM.IN handle 0 (an
# empty file unless the backend wrote one), STEM.OUT handle 1 and STEM.ERR
# handle 2, runs the program, and writes its exit code in decimal to STEM.RC.
# It ends with the program's exit code, or with 255 and a line on STEM.ERR
# when the program could not be started.
    .code16
    .text
    .globl _start
_start:
    cld
    mov     $stack_top, %sp
    # A .COM owns all free memory: keep only this image, so the program
    # can be loaded beside it.
    mov     $image_end + 15, %bx
    shr     $4, %bx
    mov     $0x4A, %ah
    int     $0x21
    jc      fail_quietly

    # STEM: the first word of the command tail.
    mov     $0x81, %si
    mov     $stem, %di
1:  lodsb
    cmp     $' ', %al
    je      1b
2:  cmp     $' ', %al
    jbe     3f
    stosb
    lodsb
    jmp     2b
3:  cmp     $stem, %di
    je      fail_quietly
    mov     %di, stem_end

    # The command line.
    mov     $ext_cmd, %si
    call    name_with
    mov     $0x3D00, %ax
    int     $0x21
    jc      fail_quietly
    mov     %ax, %bx
    mov     $line, %dx
    mov     $line_room, %cx
    mov     $0x3F, %ah
    int     $0x21
    jc      fail_quietly
    mov     %ax, line_length
    mov     $0x3E, %ah
    int     $0x21

    # Standard input: the backend's STEM.IN, else an empty file.
    mov     $ext_in, %si
    call    name_with
    mov     $0x3D00, %ax
    int     $0x21
    jnc     4f
    xor     %cx, %cx
    mov     $0x3C, %ah
    int     $0x21
    jc      fail_quietly
4:  mov     $0, %cx
    call    make_standard
    mov     $ext_out, %si
    call    create_standard_1
    mov     $ext_err, %si
    call    name_with
    xor     %cx, %cx
    mov     $0x3C, %ah
    int     $0x21
    jc      fail_quietly
    mov     $2, %cx
    call    make_standard

    # The program's path ends at a blank, a tab or a switch character, as
    # a typed command's name does; the rest, cut to what a PSP holds, is
    # its command tail.
    mov     $line, %si
    mov     %si, %bx
    add     line_length, %bx
    movb    $0, (%bx)
    # Blanks before the name are skipped.
    mov     $line, %si
8:  cmp     %bx, %si
    jae     bad_line
    mov     (%si), %al
    cmp     $' ', %al
    je      9f
    cmp     $'\t', %al
    jne     10f
9:  inc     %si
    jmp     8b
10: mov     %si, program
11: cmp     %bx, %si
    jae     12f
    mov     (%si), %al
    cmp     $'\r', %al
    je      12f
    cmp     $'\n', %al
    je      12f
    cmp     $' ', %al
    je      12f
    cmp     $'\t', %al
    je      12f
    cmp     $'/', %al
    je      12f
    inc     %si
    jmp     11b
12: # SI: the first byte after the name. The tail runs to the line's end.
    mov     %si, %di
13: cmp     %bx, %di
    jae     14f
    cmpb    $'\r', (%di)
    je      14f
    cmpb    $'\n', (%di)
    je      14f
    inc     %di
    jmp     13b
14: mov     %di, %cx
    sub     %si, %cx
    cmp     $126, %cx
    jbe     15f
    mov     $126, %cx
15: mov     %cl, tail
    push    %si
    mov     $tail + 1, %di
    rep movsb
    movb    $'\r', (%di)
    pop     %si
    movb    $0, (%si)              # ends the program's path

    # The two file control blocks of the PSP, filled from the first two
    # words of the tail as the command interpreter fills them.
    mov     $tail + 1, %si
    mov     $fcb1, %di
    mov     $0x2901, %ax
    int     $0x21
    mov     $fcb2, %di
    mov     $0x2901, %ax
    int     $0x21

    mov     %cs, %ax
    mov     %ax, block_tail + 2
    mov     %ax, block_fcb1 + 2
    mov     %ax, block_fcb2 + 2
    mov     program, %dx
    mov     $block, %bx
    mov     $0x4B00, %ax
    int     $0x21
    # The call may leave no register but CS:IP as it was.
    mov     %cs, %bx
    mov     %bx, %ds
    mov     %bx, %es
    cli
    mov     %bx, %ss
    mov     $stack_top, %sp
    sti
    cld
    jc      cannot_run

    mov     $0x4D, %ah
    int     $0x21
    mov     %al, exit_code

    # STEM.RC: the exit code in decimal.
    mov     $ext_rc, %si
    call    name_with
    xor     %cx, %cx
    mov     $0x3C, %ah
    int     $0x21
    jc      fail_quietly
    mov     %ax, %bx
    movzbw  exit_code, %ax
    call    decimal
    mov     $0x40, %ah
    int     $0x21
    mov     $0x3E, %ah
    int     $0x21
    mov     exit_code, %al
    jmp     leave

bad_line:
    mov     $no_program, %dx
    mov     $no_program_end - no_program, %cx
    jmp     report
cannot_run:
    # "cannot run T:\PROG.COM: DOS error N"
    mov     %ax, exit_code          # the DOS error, kept for the number
    mov     $cannot, %dx
    mov     $cannot_end - cannot, %cx
    call    write_error
    mov     program, %dx
    mov     %dx, %di
    xor     %al, %al
    mov     $0xFFFF, %cx
    repne scasb
    mov     %di, %cx
    sub     %dx, %cx
    dec     %cx
    call    write_error
    mov     $dos_error, %dx
    mov     $dos_error_end - dos_error, %cx
    call    write_error
    mov     exit_code, %ax
    call    decimal
    call    write_error
    mov     $line_end, %dx
    mov     $2, %cx
report:
    call    write_error
fail_quietly:
    mov     $255, %al
leave:
    mov     $0x4C, %ah
    int     $0x21

# DX, CX = the digits of AX in decimal.
decimal:
    push    %bx
    mov     $digits_end, %di
    mov     $10, %bx
1:  xor     %dx, %dx
    div     %bx
    add     $'0', %dl
    dec     %di
    mov     %dl, (%di)
    test    %ax, %ax
    jnz     1b
    mov     %di, %dx
    mov     $digits_end, %cx
    sub     %di, %cx
    pop     %bx
    ret

# Writes CX bytes at DX to handle 2.
write_error:
    mov     $2, %bx
    mov     $0x40, %ah
    int     $0x21
    ret

# Makes the handle in AX standard handle CX and closes AX.
make_standard:
    mov     %ax, %bx
    mov     $0x46, %ah
    int     $0x21
    jc      fail_quietly
    mov     $0x3E, %ah
    int     $0x21
    ret

# Creates STEM with the extension at SI as standard output.
create_standard_1:
    call    name_with
    xor     %cx, %cx
    mov     $0x3C, %ah
    int     $0x21
    jc      fail_quietly
    mov     $1, %cx
    jmp     make_standard

# DX = "STEM" followed by the extension at SI (with its zero).
name_with:
    mov     stem_end, %di
1:  lodsb
    stosb
    test    %al, %al
    jnz     1b
    mov     $stem, %dx
    ret

ext_cmd:    .asciz ".CMD"
ext_in:     .asciz ".IN"
ext_out:    .asciz ".OUT"
ext_err:    .asciz ".ERR"
ext_rc:     .asciz ".RC"
cannot:     .ascii "cannot run "
cannot_end:
dos_error:  .ascii ": DOS error "
dos_error_end:
no_program: .ascii "no program to run\r\n"
no_program_end:
line_end:   .ascii "\r\n"

    .balign 2
block:      .word 0                 # the program gets a copy of the environment
block_tail: .word tail, 0
block_fcb1: .word fcb1, 0
block_fcb2: .word fcb2, 0
stem_end:   .word 0
program:    .word 0
line_length: .word 0
exit_code:  .word 0
digits:     .skip 5
digits_end:
stem:       .skip 80
tail:       .skip 128
fcb1:       .skip 37
fcb2:       .skip 37
    .set line_room, 255
line:       .skip line_room + 1
    .balign 16
            .skip 512
stack_top:
image_end:
