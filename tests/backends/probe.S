# PROBE.COM: a DOS program that does one thing a runner backend must carry
# over faithfully, picked by the first letter of its command tail:
#   B  writes the bytes 00h to FFh to handle 1, then "nine", E9h through 09h
#      and "X" through 02h, "to-stderr" CR LF to handle 2; exit code 7
#   I  copies standard input to standard output; exit code 0
#   Z  exit code 255
#   A  writes its command tail as it got it (without the CR); exit code 0
#   D  makes C:\SUB current and selects drive A:; exit code 0
#   E  writes its environment (a string a line), then the current drive
#      and directory; exit code 0
#   W  changes drive C: (writes NEW.TXT, empties MOD.TXT and writes it
#      anew, deletes OLD.TXT, makes SUB2, removes GONE) and tries to write
#      R:\X.TXT; exit code 0
#   H  writes "partial", then loops for ever
    .code16
    .text
    .globl _start
_start:
    movb    0x82, %al
    andb    $0xdf, %al
    cmpb    $'B', %al
    je      bytes
    cmpb    $'I', %al
    je      copy_input
    cmpb    $'Z', %al
    je      exit_255
    cmpb    $'A', %al
    je      tail
    cmpb    $'D', %al
    je      move
    cmpb    $'E', %al
    je      environment
    cmpb    $'W', %al
    je      change_files
    cmpb    $'H', %al
    je      hang
    movw    $0x4c01, %ax
    int     $0x21

bytes:
    xorw    %di, %di
1:  movw    %di, %ax
    movb    %al, buffer(%di)
    incw    %di
    cmpw    $256, %di
    jne     1b
    movw    $1, %bx
    movw    $buffer, %dx
    movw    $256, %cx
    call    write
    movb    $0x09, %ah
    movw    $nine, %dx
    int     $0x21
    movb    $0x02, %ah
    movb    $'X', %dl
    int     $0x21
    movw    $2, %bx
    movw    $to_stderr, %dx
    movw    $to_stderr_end - to_stderr, %cx
    call    write
    movw    $0x4c07, %ax
    int     $0x21

copy_input:
    xorw    %bx, %bx
    movw    $buffer, %dx
    movw    $7, %cx
    movb    $0x3f, %ah
    int     $0x21
    jc      exit_0
    testw   %ax, %ax
    jz      exit_0
    movw    %ax, %cx
    movw    $1, %bx
    call    write
    jmp     copy_input

exit_255:
    movw    $0x4cff, %ax
    int     $0x21

tail:
    movzbw  0x80, %cx
    movw    $0x81, %dx
    movw    $1, %bx
    call    write
    jmp     exit_0

move:
    movb    $0x3b, %ah
    movw    $sub, %dx
    int     $0x21
    movb    $0x0e, %ah
    movb    $0, %dl
    int     $0x21
    jmp     exit_0

environment:
    movw    0x2c, %es
    xorw    %si, %si
1:  cmpb    $0, %es:(%si)
    je      3f
    movw    $buffer, %di
2:  movb    %es:(%si), %al
    incw    %si
    testb   %al, %al
    jz      2f
    movb    %al, (%di)
    incw    %di
    jmp     2b
2:  call    write_line
    jmp     1b
3:  pushw   %ds
    popw    %es
    movb    $0x19, %ah
    int     $0x21
    addb    $'A', %al
    movw    $buffer, %di
    movb    %al, (%di)
    movw    $0x5c3a, 1(%di)
    movw    $buffer + 3, %si
    movb    $0x47, %ah
    xorb    %dl, %dl
    int     $0x21
    movw    $buffer, %di
1:  cmpb    $0, (%di)
    je      2f
    incw    %di
    jmp     1b
2:  call    write_line
    jmp     exit_0

change_files:
    movw    $new_txt, %dx
    movw    $new_text, %si
    movw    $new_text_end - new_text, %cx
    call    create_with
    movw    $mod_txt, %dx
    movw    $mod_text, %si
    movw    $mod_text_end - mod_text, %cx
    call    create_with
    movb    $0x41, %ah
    movw    $old_txt, %dx
    int     $0x21
    movb    $0x39, %ah
    movw    $sub2, %dx
    int     $0x21
    movb    $0x3a, %ah
    movw    $gone, %dx
    int     $0x21
    movw    $readonly_txt, %dx
    movw    $new_text, %si
    movw    $new_text_end - new_text, %cx
    call    create_with
    jmp     exit_0

hang:
    movw    $1, %bx
    movw    $partial, %dx
    movw    $partial_end - partial, %cx
    call    write
1:  jmp     1b

exit_0:
    movw    $0x4c00, %ax
    int     $0x21

# BX = handle, DX = bytes, CX = count.
write:
    movb    $0x40, %ah
    int     $0x21
    ret

# Writes buffer up to DI, then CR LF, to standard output.
write_line:
    movw    $0x0a0d, (%di)
    leaw    2(%di), %cx
    subw    $buffer, %cx
    movw    $buffer, %dx
    movw    $1, %bx
    jmp     write

# DX = name, SI = text, CX = its length: the file made anew with the text.
create_with:
    pushw   %cx
    movb    $0x3c, %ah
    xorw    %cx, %cx
    int     $0x21
    popw    %cx
    jc      1f
    movw    %ax, %bx
    movw    %si, %dx
    call    write
    movb    $0x3e, %ah
    int     $0x21
1:  ret

nine:           .ascii "nine\xe9$"
to_stderr:      .ascii "to-stderr\r\n"
to_stderr_end:
partial:        .ascii "partial"
partial_end:
new_text:       .ascii "new"
new_text_end:
mod_text:       .ascii "changed"
mod_text_end:
sub:            .asciz "C:\\SUB"
new_txt:        .asciz "C:\\NEW.TXT"
mod_txt:        .asciz "C:\\MOD.TXT"
old_txt:        .asciz "C:\\OLD.TXT"
sub2:           .asciz "C:\\SUB2"
gone:           .asciz "C:\\GONE"
readonly_txt:   .asciz "R:\\X.TXT"
buffer:         .skip 1024
