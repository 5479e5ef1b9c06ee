# RUN.COM: runs one DOS program as the prompt would, with its standard input
# read from a file and what it writes to standard output and standard error
# kept in files, byte for byte, then records its exit code.
#   RUN.COM D:\DIR\STEP
# reads the command line from STEP.CMD (the program's path with its
# extension, then its arguments), feeds STEP.IN to standard input (nothing
# when there is no such file), writes STEP.OUT and STEP.ERR while the program
# runs and STEP.RC (the exit code in decimal) once it has ended. When the
# program cannot be started, STEP.ERR gets a line saying why, STEP.RC is not
# written and RUN.COM ends with 255; otherwise it ends with the program's code.
#
# The program's handles 0, 1 and 2 stay the console it would have at the
# prompt. Its reads of handle 0 (3Fh) and its writes to 1 and 2 (40h, and
# 02h, 06h, 09h for standard output) are caught on their way into DOS and
# served from the files instead, for as long as the handle still refers to
# that console. The files are opened so that the program does not inherit
# them: the WebAssembly build of DOSBox-X traps at random when a program ends
# holding a file it inherited, which is also why the shell's own redirection
# cannot be used there.
#
# Built with: as --32 -o run.o run.S
#             ld -m elf_i386 -Ttext 0x100 --oformat binary -o RUN.COM run.o
    .code16
    .text

# Calls DOS itself, past the hook.
.macro dos
    pushf
    lcall   *%cs:old_int21
.endm

    .globl _start
_start:
    cld
    movw    $stack_top, %sp
    # A .COM owns all free memory; give back what lies beyond this image so
    # that the program has room to load.
    movw    $image_end + 15, %bx
    shrw    $4, %bx
    movb    $0x4a, %ah
    int     $0x21

    # The step's path without extension, from this program's tail.
    movw    $0x81, %si
    call    skip_blanks
    movw    $prefix, %di
    xorw    %cx, %cx
1:  lodsb
    cmpb    $' ', %al
    jbe     2f
    stosb
    incw    %cx
    cmpw    $prefix_room, %cx
    jae     fail_early
    jmp     1b
2:  testw   %cx, %cx
    jz      fail_early
    movw    %cx, prefix_length

    # The command line, cut at its first CR or LF.
    movw    $ext_cmd, %si
    call    name_with
    movw    $0x3d00, %ax
    int     $0x21
    jc      fail_early
    movw    %ax, %bx
    movb    $0x3f, %ah
    movw    $line_room, %cx
    movw    $line, %dx
    int     $0x21
    jc      fail_early
    movw    %ax, %di
    movb    $0x0d, line(%di)
    movb    $0x3e, %ah
    int     $0x21

    # The program's name ends at a blank, a tab, a switch or the line's end;
    # what follows it is its tail, of at most 126 characters as DOS passes.
    movw    $line, %si
    call    skip_blanks
    movw    %si, program_name
1:  lodsb
    cmpb    $' ', %al
    je      2f
    cmpb    $'\t', %al
    je      2f
    cmpb    $'/', %al
    je      2f
    cmpb    $0x0a, %al
    je      2f
    cmpb    $0x0d, %al
    jne     1b
2:  decw    %si
    movw    %si, %bx
    cmpw    program_name, %bx
    je      fail_early
    movw    $tail + 1, %di
    xorw    %cx, %cx
3:  lodsb
    cmpb    $0x0d, %al
    je      4f
    cmpb    $0x0a, %al
    je      4f
    cmpw    $126, %cx
    je      4f
    stosb
    incw    %cx
    jmp     3b
4:  movb    $0x0d, (%di)
    movb    %cl, tail
    movb    $0, (%bx)

    # The files, none of which the program inherits. Without STEP.IN the
    # program's reads of standard input find its end at once.
    movw    $ext_in, %si
    call    name_with
    movw    %dx, %si
    movw    $0x6c00, %ax
    movw    $0x0080, %bx
    xorw    %cx, %cx
    movw    $0x0001, %dx
    int     $0x21
    jnc     1f
    movw    $no_file, %ax
1:  movw    %ax, files
    movw    $ext_out, %si
    call    name_with
    call    create_private
    movw    %ax, files + 2
    movw    $ext_err, %si
    call    name_with
    call    create_private
    movw    %ax, files + 4

    # The console's entries in the file table, as the program inherits them.
    les     0x34, %di
    movw    %es:(%di), %ax
    movw    %ax, console
    movb    %es:2(%di), %al
    movb    %al, console + 2
    pushw   %cs
    popw    %es

    # The two file control blocks a program finds in its PSP are parsed
    # from the first two words of its arguments, as the shell does.
    movw    %cs, %ax
    movw    %ax, block_tail + 2
    movw    %ax, block_fcb1 + 2
    movw    %ax, block_fcb2 + 2
    movw    $tail + 1, %si
    movw    $fcb1, %di
    movw    $0x2901, %ax
    int     $0x21
    movw    $fcb2, %di
    movw    $0x2901, %ax
    int     $0x21

    movw    $0x3521, %ax
    int     $0x21
    movw    %bx, old_int21
    movw    %es, old_int21 + 2
    pushw   %cs
    popw    %es
    movw    $0x2521, %ax
    movw    $int21_hook, %dx
    int     $0x21

    movw    %sp, saved_sp
    movw    $0x4b00, %ax
    movw    program_name, %dx
    movw    $exec_block, %bx
    int     $0x21
    # The program may leave any register changed but CS and IP.
    movw    %cs, %bx
    movw    %bx, %ds
    movw    %bx, %es
    cli
    movw    %bx, %ss
    movw    %cs:saved_sp, %sp
    sti
    cld
    pushf
    pushw   %ax
    pushw   %ds
    movw    $0x2521, %ax
    ldsw    old_int21, %dx
    int     $0x21
    popw    %ds
    popw    %ax
    popf
    jc      exec_failed

    movb    $0x4d, %ah
    int     $0x21
    movb    %al, exit_code
    call    close_files

    movw    $ext_rc, %si
    call    name_with
    movb    $0x3c, %ah
    xorw    %cx, %cx
    int     $0x21
    jc      finish
    movw    %ax, %bx
    movb    exit_code, %al
    movw    $digits_end, %di
    movb    $10, %cl
1:  xorb    %ah, %ah
    divb    %cl
    addb    $'0', %ah
    decw    %di
    movb    %ah, (%di)
    testb   %al, %al
    jnz     1b
    movw    %di, %dx
    movw    $digits_end, %cx
    subw    %di, %cx
    movb    $0x40, %ah
    int     $0x21
    movb    $0x3e, %ah
    int     $0x21
finish:
    movb    exit_code, %al
    movb    $0x4c, %ah
    int     $0x21

exec_failed:
    # AX holds the DOS error.
    movb    $10, %cl
    divb    %cl
    addw    $0x3030, %ax
    movw    %ax, fail_code
    movw    files + 4, %bx
    movw    $fail_text, %dx
    movw    $fail_text_end - fail_text, %cx
    movb    $0x40, %ah
    int     $0x21
    call    close_files
fail_early:
    movw    $0x4cff, %ax
    int     $0x21

skip_blanks:
    lodsb
    cmpb    $' ', %al
    je      skip_blanks
    cmpb    $'\t', %al
    je      skip_blanks
    decw    %si
    ret

# SI = an extension such as ".OUT" => DX = the step's file of that name.
name_with:
    pushw   %si
    movw    $prefix, %si
    movw    $name, %di
    movw    prefix_length, %cx
    rep movsb
    popw    %si
1:  lodsb
    stosb
    testb   %al, %al
    jnz     1b
    movw    $name, %dx
    ret

# DX = name => AX = a handle that writes the file, made empty.
create_private:
    movw    %dx, %si
    movw    $0x6c00, %ax
    movw    $0x0081, %bx
    xorw    %cx, %cx
    movw    $0x0012, %dx
    int     $0x21
    jc      fail_early
    ret

close_files:
    movw    $files, %si
1:  lodsw
    cmpw    $no_file, %ax
    je      2f
    movw    %ax, %bx
    movb    $0x3e, %ah
    int     $0x21
2:  cmpw    $files + 6, %si
    jne     1b
    ret

# The INT 21h handler while the program runs.
int21_hook:
    cmpb    $0x40, %ah
    je      hook_write
    cmpb    $0x3f, %ah
    je      hook_read
    cmpb    $0x09, %ah
    je      hook_string
    cmpb    $0x02, %ah
    je      hook_char
    cmpb    $0x06, %ah
    je      hook_direct
chain:
    ljmp    *%cs:old_int21

hook_read:
    testw   %bx, %bx
    jne     chain
    jmp     1f
hook_write:
    cmpw    $1, %bx
    je      1f
    cmpw    $2, %bx
    jne     chain
1:  pushw   %bx
    call    catch_handle
    jc      not_caught
    # Writing nothing to the console does nothing; there may be no input.
    jcxz    3f
    cmpw    $no_file, %bx
    je      3f
    call    as_run
    jmp     2f
3:  xorw    %ax, %ax
2:  popw    %bx
    # Hands the carry back to the caller.
    sti
    lret    $2

hook_direct:
    # 06h writes DL unless it is FFh, which asks for a key.
    cmpb    $0xff, %dl
    je      chain
hook_char:
    pushw   %bx
    movw    $1, %bx
    call    catch_handle
    jc      not_caught
    pushw   %ds
    pushw   %cx
    pushw   %dx
    movb    %dl, %cs:char_buffer
    pushw   %cs
    popw    %ds
    movw    $char_buffer, %dx
    movw    $1, %cx
    movb    $0x40, %ah
    call    as_run
    popw    %dx
    popw    %cx
    popw    %ds
    popw    %bx
    movb    %dl, %al
    iret

hook_string:
    pushw   %bx
    movw    $1, %bx
    call    catch_handle
    jc      not_caught
    pushw   %es
    pushw   %di
    pushw   %cx
    pushw   %ds
    popw    %es
    movw    %dx, %di
    movb    $'$', %al
    movw    $0xffff, %cx
    cld
    repne scasb
    notw    %cx
    decw    %cx
    movb    $0x40, %ah
    call    as_run
    popw    %cx
    popw    %di
    popw    %es
    popw    %bx
    movb    $'$', %al
    iret

not_caught:
    popw    %bx
    jmp     chain

# BX = the program's handle, 0, 1 or 2 => carry clear and BX = the file
# that serves it while the handle still refers to the console it inherited;
# otherwise carry set and BX unchanged. Keeps every other register.
catch_handle:
    pushw   %ax
    pushw   %es
    pushw   %di
    pushw   %bx
    movb    $0x62, %ah
    dos
    movw    %bx, %es
    popw    %bx
    les     %es:0x34, %di
    movb    %es:(%bx,%di), %al
    cmpb    %cs:console(%bx), %al
    jne     1f
    shlw    $1, %bx
    movw    %cs:files(%bx), %bx
    clc
    jmp     2f
1:  stc
2:  popw    %di
    popw    %es
    popw    %ax
    ret

# AH = 3Fh or 40h, BX = one of this program's files, DS:DX and CX the
# buffer => AX and the carry as DOS gives them. The call is made as this
# program, whose handle it is; a write is committed, so that a program that
# hangs leaves what it wrote.
as_run:
    movb    %ah, %cs:function
    pushw   %bx
    movb    $0x62, %ah
    dos
    movw    %bx, %cs:program_psp
    movw    %cs, %bx
    movb    $0x50, %ah
    dos
    popw    %bx
    movb    %cs:function, %ah
    dos
    pushf
    pushw   %ax
    cmpb    $0x40, %cs:function
    jne     1f
    movb    $0x68, %ah
    dos
1:  pushw   %bx
    movw    %cs:program_psp, %bx
    movb    $0x50, %ah
    dos
    popw    %bx
    popw    %ax
    popf
    ret

# Everything lives in the one section, so that the file is the image.
ext_cmd:    .asciz ".CMD"
ext_in:     .asciz ".IN"
ext_out:    .asciz ".OUT"
ext_err:    .asciz ".ERR"
ext_rc:     .asciz ".RC"
fail_text:
    .ascii  "RUN: the program cannot be started, DOS error "
fail_code:
    .ascii  "00\r\n"
fail_text_end:
digits:
    .ascii  "000"
digits_end:
exec_block:
    .word   0
block_tail:
    .word   tail, 0
block_fcb1:
    .word   fcb1, 0
block_fcb2:
    .word   fcb2, 0

    .set    no_file, 0xffff
    .set    prefix_room, 64
    .set    line_room, 255
old_int21:      .word 0, 0
files:          .word 0, 0, 0      # for handles 0, 1 and 2
console:        .byte 0, 0, 0      # their entries in the file table
prefix_length:  .word 0
program_name:   .word 0
program_psp:    .word 0
saved_sp:       .word 0
exit_code:      .byte 0
function:       .byte 0
char_buffer:    .byte 0
prefix:         .skip prefix_room
name:           .skip prefix_room + 5
line:           .skip line_room + 1
tail:           .skip 128
fcb1:           .skip 37
fcb2:           .skip 37
                .skip 512
stack_top:
image_end:
