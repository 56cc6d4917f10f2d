// The start-up and write loop of a DOS .COM program that writes one
// attributed string at the cursor through the BIOS and ends with errorlevel
// 0: COLCHART.COM, and the boot disk's program.  8086 instructions only, so
// that it runs on every PC from the 8088 on: the assembler refuses any
// later one.  The string is the link-time symbol program_text (COLCHART.COM
// links it to the chart); its format is attr_text.h's.
//
// DOS loads the file at offset 0x100 with CS = DS = ES = SS; nothing here
// needs more than the stack DOS gives.
//
// The loop makes exactly the calls write_attr_string makes, on page 0: an
// escape makes the byte after it the current attribute (0x00 included) and
// draws nothing; every other byte gets INT 10h 09h, a blank in the current
// attribute with count 1, then 0Eh with the byte; after a line feed a
// blank and a carriage return the same way.  The current attribute starts
// at 0.  INT 10h keeps every register but AX, except that some BIOSes
// destroy BP, so it is kept around each call.
    .code16
    .arch i8086
    .section .text.start, "ax"
    .globl _start
_start:
    cld
    movw $program_text, %si
    xorb %dl, %dl               # DL: the current attribute
    call write_loop
    movw $0x4C00, %ax           # DOS: end with errorlevel 0
    int $0x21

// DS:SI the string, DL the current attribute.  Returns at its 0x00 with
// DL the attribute in force; AX, BX, CX, DH and SI are clobbered.
write_loop:
    lodsb
    cmpb $0xFF, %al
    jne 1f
    lodsb                       # an escape: its byte, before any 0x00 test
    movb %al, %dl
    jmp write_loop
1:  orb %al, %al
    jz 2f
    movb %al, %dh
    call draw
    cmpb $0x0A, %dh
    jne write_loop
    movb $0x0D, %dh
    call draw
    jmp write_loop
2:  ret

// A blank in attribute DL under the cursor, then DH through the teletype.
draw:
    pushw %bp
    movw $0x0920, %ax           # INT 10h 09h: character and attribute, no move
    movb %dl, %bl
    xorb %bh, %bh               # page 0
    movw $1, %cx
    int $0x10
    movb $0x0E, %ah             # INT 10h 0Eh: teletype, which keeps the cell's attribute
    movb %dh, %al               # BX as above: the BIOS keeps all but AX (and BP, see above)
    int $0x10
    popw %bp
    ret

// No executable stack: the DOS build needs none.
    .section .note.GNU-stack, "", @progbits
