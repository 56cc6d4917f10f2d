// The CD's boot image (El Torito, no emulation): this one CD sector, with
// COLCHART.COM in the next, as one file of the ISO 9660 tree.  The BIOS
// loads its first four 512-byte sectors (all of this code) at 0000:7C00,
// DL the CD's drive; the image maker writes the boot information table at
// 08h, which gives this file's own LBA.  It reads COLCHART.COM with INT 13h
// function 42h, the one read a BIOS gives a no-emulation CD (El Torito
// 1.0, section 5.3; there is no CHS geometry), and runs it as the disks'
// boot sector does (com_load.inc).  After it and a key, the PC's own first
// hard disk boots (80h), never the CD again; where there is none, the next
// boot device.  8086 instructions only: a BIOS that boots CDs has the
// extensions, and one without says so and boots on.
// COM_SECTORS, the most 512-byte sectors the program takes, comes from
// the build: they fit the one CD sector after this one.
#include "com_load.inc"

    .code16
    .arch i8086
    .section .text
    .globl _start
_start:
    jmp start
    .fill 8 - (. - _start), 1, 0
// The boot information table, which the image maker fills in.
bi_pvd:    .long 0              // LBA of the primary volume descriptor
bi_file:   .long 0              // LBA of this file
bi_length: .long 0              // its length in bytes
bi_csum:   .long 0
           .fill 40, 1, 0

start:
    com_start drive
    movb $0x41, %ah
    movw $0x55AA, %bx
    int $0x13
    jc no_reads
    cmpw $0xAA55, %bx
    jne no_reads
    com_psp
    // The sector after this one's, into 1000:0100.
    movw bi_file, %ax
    movw bi_file + 2, %dx
    addw $1, %ax
    adcw $0, %dx
    movw %ax, packet_lba
    movw %dx, packet_lba + 2
    movb $3, tries
1:  movb $0x42, %ah
    movb drive, %dl
    movw $packet, %si
    int $0x13
    jnc run
    decb tries
    jnz 1b
    movw $failed, %si
    jmp 2f
no_reads:
    movw $no_extensions, %si
2:  call say
    jmp program_end

run:
    com_clear_page
    com_run program_end, program_end

// Whatever DOS call ends the program: a key, then the first hard disk's
// boot sector; where there is none, the next boot device.
program_end:
    com_after
    movb $0x80, %dl
    com_chain
    com_boot_on no_other

// INT 13h function 42h's disk address packet: one 2048-byte CD sector.
    .balign 4
packet:
    .byte 16, 0
    .word 1
    .word 0x0100, 0x1000
packet_lba:
    .long 0, 0

failed: .asciz "colchart: the CD cannot be read\r\n"
no_extensions: .asciz "colchart: this BIOS cannot read the CD (no INT 13h extensions)\r\n"
no_other: .asciz "\r\ncolchart: no other device to boot from; the PC can be turned off\r\n"
drive:  .byte 0
tries:  .byte 0

    // COLCHART.COM must fit the one CD sector that follows.
    .if COM_SECTORS * 512 > 2048
    .error "COLCHART.COM is larger than a CD sector"
    .endif
    .fill 2048 - (. - _start), 1, 0

    .section .note.GNU-stack, "", @progbits
