// colchart.lkrn's first part: a Linux x86 boot-protocol image (protocol
// 2.12), so that every loader that starts a Linux kernel starts it: GRUB's
// linux16, SYSLINUX's LINUX, iPXE's kernel, QEMU's -kernel.  The loader
// reads the setup header at 1F1h, loads this part (the boot sector and
// SETUP_SECTS sectors after it) at some X:0000 below 640 KiB and the
// protected-mode part behind it at 1 MiB (LOADED_HIGH), and enters the
// setup at (X+20h):0000 in real mode.  The setup runs COLCHART.COM, which
// it carries, as the boot disks do (com_load.inc), at P:0100 behind a PSP,
// P 1000h, or X+1000h where the loader put this part below 20000h (QEMU
// puts it at 10000h); after it and a key, the next boot device (INT 18h),
// since the loader has no way back.  8086 instructions only.  A loader
// that enters the protected-mode part instead finds the same chart there,
// drawn by the VGA platform.
// The file is a UEFI application too: an "MZ" at 0, whose e_lfanew (3Ch)
// leads to the PE headers at PE_HEADER, the headers of COLCHART.EFI whose
// sections scripts/lkrn-efi appends after the protected-mode part; and
// its EFI handover entry (protocol 2.11 on) starts that program on UEFI
// where the loader read the file (GRUB's linuxefi).
// COM_SECTORS, the most 512-byte sectors the program takes, comes from
// the build; COLCHART.COM is taken whole from the build's folder
// (.incbin, on the assembler's include path).
#include "com_load.inc"

    // The setup: its code, COLCHART.COM, then two sectors for the PE
    // headers that scripts/lkrn-efi writes at PE_HEADER, within the first
    // 4 KiB, which a UEFI loader maps as the image's headers.
    .set PE_HEADER, 0xC00
    .set SETUP_SECTS, 7
    .set LOADED_HIGH, 0x01
    .set XLF_EFI_HANDOVER_64, 0x08  // an EFI handover entry for x86-64
    .set PROTECTED_BYTES, protected_end - protected

    .code16
    .arch i8086
    .section .text
    .globl _start
_start:
    // "MZ", the PE image's DOS header (as code: dec bp, pop dx); started as
    // a boot sector by mistake, it says so and boots on.
    .ascii "MZ"
    jmp not_booted
    .fill 0x3C - (. - _start), 1, 0
    .long PE_HEADER               // e_lfanew: where the PE headers are
not_booted:
    ljmp $0x07C0, $(1f - _start)
1:
    movw %cs, %ax
    movw %ax, %ds
    movw $(not_a_disk - _start), %si
1:  lodsb
    orb %al, %al
    jz 2f
    movb $0x0E, %ah
    xorw %bx, %bx
    int $0x10
    jmp 1b
2:  xorb %ah, %ah
    int $0x16
    int $0x18
not_a_disk:
    .asciz "colchart.lkrn is started by a boot loader (GRUB, SYSLINUX, iPXE), not booted\r\n"

    // The setup header (Documentation/x86/boot.rst): the fields a loader
    // reads, each with the value this image needs.
    .fill 0x1F1 - (. - _start), 1, 0
setup_sects:  .byte SETUP_SECTS   // the real-mode part after this sector
root_flags:   .word 0
syssize:      .long (PROTECTED_BYTES + 15) / 16   // the protected-mode part, in 16-byte units
ram_size:     .word 0
vid_mode:     .word 0xFFFF        // "normal": the loader leaves the mode as it is
root_dev:     .word 0
boot_flag:    .word 0xAA55
    // 0200h: the setup's entry, then the header proper.
    jmp setup
header:       .ascii "HdrS"
version:      .word 0x020C        // 2.12: xloadflags, the handover; GRUB's linux wants 2.03 on
realmode_swtch: .long 0
start_sys_seg:  .word 0x1000
kernel_version: .word kernel_name - 0x200
type_of_loader: .byte 0           // the loader writes these
loadflags:    .byte LOADED_HIGH   // the protected-mode part at 1 MiB
setup_move_size: .word 0x8000
code32_start: .long 0x100000
ramdisk_image: .long 0
ramdisk_size: .long 0
bootsect_kludge: .long 0
heap_end_ptr: .word 0
ext_loader_ver: .byte 0
ext_loader_type: .byte 0
cmd_line_ptr: .long 0
initrd_addr_max: .long 0x7FFFFFFF
kernel_alignment: .long 0
relocatable_kernel: .byte 0
min_alignment: .byte 0
xloadflags:   .word XLF_EFI_HANDOVER_64
cmdline_size: .long 2047          // the most a loader may pass (none is read); 0 hangs SYSLINUX
hardware_subarch: .long 0         // a PC
hardware_subarch_data: .quad 0
payload_offset: .long 0           // no compressed kernel
payload_length: .long 0
setup_data:   .quad 0
pref_address: .quad 0x100000
init_size:    .long 0             // scripts/lkrn-efi writes these two
handover_offset: .long 0
kernel_name:  .asciz "colchart"

// The real-mode entry: CS = X+20h.  From here on CS = DS = X, so that the
// labels are this part's offsets.
setup:
    cli
    movw %cs, %ax
    subw $0x20, %ax
    pushw %ax
    movw $(here - _start), %bx
    pushw %bx
    lret
here:
    movw %ax, %ds
    // The stack stays the loader's (SS = X, SP below its heap's end): the
    // top of this part's segment may be the BIOS's own data (EBDA), where
    // the loader put it at 90000h.
    movw %sp, loader_sp - _start
    sti
    cld
    // The PSP's segment, clear of this part and of the page.
    movw $0x1000, %bx
    cmpw $0x2000, %ax
    jae 1f
    movw %ax, %bx
    addw $0x1000, %bx
1:  movw %bx, psp - _start
    movw %bx, %es
    xorw %di, %di
    xorw %ax, %ax
    movw $128, %cx
    rep stosw
    movw $0x20CD, %es:0
    // The program, from this part to P:0100.
    movw $(com - _start), %si
    movw $0x0100, %di
    movw $(com_end - com), %cx
    rep movsb
    com_clear_page
    // INT 20h and INT 21h come back here; then the program, as DOS runs it.
    xorw %ax, %ax
    movw %ax, %es
    movw $(program_end - _start), %es:0x20 * 4
    movw %cs, %es:0x20 * 4 + 2
    movw $(program_end - _start), %es:0x21 * 4
    movw %cs, %es:0x21 * 4 + 2
    cli
    movw psp - _start, %ax
    movw %ax, %ds
    movw %ax, %es
    movw %ax, %ss
    movw $0xFFFE, %sp
    sti
    xorw %bx, %bx
    pushw %bx
    pushw %ax
    movw $0x0100, %bx
    pushw %bx
    lret

// Whatever DOS call ends the program: a key, then the next boot device.
program_end:
    cli
    movw %cs, %ax
    movw %ax, %ds
    movw %ax, %ss
    movw loader_sp - _start, %sp
    sti
    xorb %ah, %ah
    int $0x16
    com_boot_on no_other

no_other: .asciz "\r\ncolchart: no other device to boot from; the PC can be turned off\r\n"
psp:      .word 0
loader_sp: .word 0
com:
    .incbin "COLCHART.COM"
com_end:
    .if com_end - com > COM_SECTORS * 512
    .error "COLCHART.COM is larger than COM_SECTORS"
    .endif
    // (.org refuses to move back: the setup must end before the headers.)
    .org PE_HEADER, 0
    .org (1 + SETUP_SECTS) * 512, 0

// The protected-mode part, at 1 MiB, for a loader that enters it in
// 32-bit protected mode (GRUB's linux on a BIOS): the chart on the VGA
// platform (attr_text/vga/).
protected:
    .incbin PROTECTED_FILE
    .balign 16, 0
protected_end:

    .section .note.GNU-stack, "", @progbits
