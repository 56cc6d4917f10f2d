// The boot sector of the boot disks: the floppy's first sector (a FAT12
// BPB at 03h-3Dh, which the image's maker fills in) and the MBR of
// colchart.img (a partition table from 1BEh on, so the code and its data
// end before the disk signature at 1B8h).  Any PC BIOS, from the 8088 on,
// loads it at 0000:7C00 and it runs COLCHART.COM, which follows it on the
// disk (sectors 2 on, the floppy's reserved sectors, or the gap before the
// disk's first partition), as DOS would: at 1000:0100 behind a PSP with
// INT 20h at its start, CS = DS = ES = SS.  The program's end (INT 21h,
// INT 20h or a RET to PSP:0) comes back here: the chart stays until a key
// is pressed, then the PC's own disk boots: the master boot record of the
// next hard disk (BIOS drive 81h after 80h, 80h after a floppy), where it
// has one, run at 0000:7C00 with DL its drive, as chain loaders do, since
// a BIOS's boot list holds all hard disks as one entry, this disk first.
// Where there is none, the BIOS is asked for the next boot device (INT 18h,
// "boot failed" in the BBS; INT 19h would start this disk again); where
// that returns, a message, and a halt.  The chart starts from a page
// cleared as by CLS, the cursor at the top left: the BIOS's messages go.
// 8086 instructions only; no BIOS call but INT 10h, 13h, 16h and 18h.
// COM_SECTORS, the most sectors the program takes, comes from the build.
#include "com_load.inc"

    .code16
    .arch i8086
    .section .text
    .globl _start
_start:
    jmp start
    nop
    .ascii "COLCHART"           // the BPB's OEM name
    // The BIOS parameter block of a FAT12 floppy (the image's maker writes
    // it); some BIOSes write into it when they boot a stick as a floppy.
    .fill 0x3E - (. - _start), 1, 0

start:
    com_start drive

    com_psp
    com_read $(0x0200 + COM_SECTORS), drive, tries, run
    movw $failed, %si
    call say
    jmp program_end

run:
    com_clear_page
    com_run program_end, program_end

// Whatever DOS call ends the program: a key, then the next disk's boot
// sector; where there is none, the next boot device.
program_end:
    com_after
    movb drive, %dl
    testb %dl, %dl
    js 1f
    movb $0x7F, %dl             // after a floppy, the first hard disk
1:  incb %dl
    com_chain
    com_boot_on no_other

failed: .asciz "colchart: the disk cannot be read\r\n"
no_other: .asciz "\r\ncolchart: no other device to boot from; the PC can be turned off\r\n"
drive:  .byte 0
tries:  .byte 0

    // The MBR's disk signature and partition table, when it is one.
    .fill 0x1B8 - (. - _start), 1, 0
    .fill 510 - (. - _start), 1, 0
    .word 0xAA55

    .section .note.GNU-stack, "", @progbits
