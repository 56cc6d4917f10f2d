// PREP ROW COLUMN FILL: sets up the screen before a program under test.
// With FILL not 0 the text page is filled with the pattern the tests
// expect (page_fill.inc); then the cursor is put at ROW, COLUMN of page 0.
    .code16
    .section .text.start, "ax"
    .globl _start
_start:
    movw $0x81, %si             // the command tail
    call number
    movb %al, row
    call number
    movb %al, column
    call number
    testw %ax, %ax
    jz place

    pushw %es
    movw $0xB800, %ax
    movw %ax, %es
    movb $1, %al
    call fill_page
    popw %es

place:
    movb $0x02, %ah             // set cursor position
    xorb %bh, %bh
    movb row, %dh
    movb column, %dl
    int $0x10
    movw $0x4C00, %ax
    int $0x21

// Reads a decimal number at SI, after any blanks; returns it in AX.
number:
    xorw %ax, %ax
1:  cmpb $' ', (%si)
    jne 2f
    incw %si
    jmp 1b
2:  movb (%si), %cl
    subb $'0', %cl
    cmpb $9, %cl
    ja 3f
    movw $10, %dx
    mulw %dx
    xorb %ch, %ch
    addw %cx, %ax
    incw %si
    jmp 2b
3:  ret

#include "page_fill.inc"

row:    .byte 0
column: .byte 0

    .section .note.GNU-stack, "", @progbits
