// BOOT: a boot sector that runs one DOS .COM program on a bare PC BIOS, so
// that the program's INT 10h calls meet that machine's own video BIOS.
//
// The test writes the parameters below into the sector and the program
// into the sectors after it.  The sector sets text mode 3, fills the page
// (blanks in 07h as after CLS, or the tests' pattern), puts the cursor at
// ROW, COLUMN, loads and runs the program as the boot disks' sector does
// (com_load.inc), and takes over INT 20h and INT 21h.  When the program
// ends (INT 20h, INT 21h function 4Ch, or a RET to PSP:0) it sends "PAGE:"
// and then, in hex, the text page B800:0000 (4000 bytes), the cursor row
// and column of page 0 and the exit status to port E9h (QEMU's debugcon,
// Bochs's port E9 hack), and ends the run: port F4h is QEMU's
// isa-debug-exit, XCHG BX,BX Bochs's magic breakpoint.  Other DOS
// functions do nothing.
#include "com_load.inc"

    .code16
    .section .text
    .globl _start
_start:
    jmp start
    nop
row:     .byte 0                // the parameters, at bytes 3 to 6
column:  .byte 0
fill:    .byte 0                // 0: blanks in 07h; else the tests' pattern
read_ax: .byte 0, 0x02          // the program's sectors, then INT 13h's read

start:
    cli
    xorw %ax, %ax
    movw %ax, %ds
    movw %ax, %ss
    movw $0x7C00, %sp
    sti
    ljmp $0, $loaded            // some BIOSes start at 07C0:0000
loaded:
    cld
    movb %dl, drive

    movw $0x0003, %ax           // text mode 3, 80x25 in colour
    int $0x10
    movw $0xB800, %ax
    movw %ax, %es
    movb fill, %al
    call fill_page

    movb $0x02, %ah             // the cursor
    xorb %bh, %bh
    movb row, %dh
    movb column, %dl
    int $0x10

    com_psp
    com_read read_ax, drive, tries, run
    jmp .                       // unreadable: the test times out
run:
    com_run int20, int21

int20:
    xorb %al, %al
    jmp dump
int21:
    cmpb $0x4C, %ah
    je dump
    iret

dump:
    movb %al, %bl               // the exit status
    cld
    movw $banner, %si
1:  lodsb %cs:(%si)
    testb %al, %al
    jz 2f
    outb %al, $0xE9
    jmp 1b
2:  movw $0xB800, %ax
    movw %ax, %ds
    xorw %si, %si
    movw $4000, %cx
3:  lodsb
    call hex
    loop 3b
    movb $0x03, %ah             // the cursor of page 0
    xorb %bh, %bh
    int $0x10
    movb %dh, %al
    call hex
    movb %dl, %al
    call hex
    movb %bl, %al
    call hex
    movb $10, %al
    outb %al, $0xE9
    xorb %al, %al
    outb %al, $0xF4             // QEMU ends here
    xchgw %bx, %bx              // Bochs here
    cli
    hlt
    jmp .

// Sends AL to port E9h as two hex digits.
hex:
    pushw %ax
    pushw %bx
    movw $digits, %bx
    movb %al, %ah
    shrb $1, %al
    shrb $1, %al
    shrb $1, %al
    shrb $1, %al
    xlatb %cs:(%bx)
    outb %al, $0xE9
    movb %ah, %al
    andb $0x0F, %al
    xlatb %cs:(%bx)
    outb %al, $0xE9
    popw %bx
    popw %ax
    ret

banner: .asciz "PAGE:"
digits: .ascii "0123456789ABCDEF"
#include "../dos/page_fill.inc"
drive:  .byte 0
tries:  .byte 0

    .fill 510 - (. - _start), 1, 0
    .word 0xAA55

    .section .note.GNU-stack, "", @progbits
