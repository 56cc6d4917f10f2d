// Start-up of a DOS .COM program written in C++ (g++ -m16): the BIOS probe
// PROBE.COM, which runs on emulated 386s.  Its code is 386 code;
// COLCHART.COM is not built this way (attr_text/dos/com_program.S).  DOS loads the file at offset
// 0x100 of one segment (CS = DS = ES = SS), with SP near the top of it.
//
// It clears the direction flag and the upper half of ESP (the code
// addresses the stack through ESP), zeroes .bss, which the flat file does
// not hold, calls main once and ends with its status through INT 21h
// function 4Ch.
asm(R"(
    .section .text.start, "ax"
    .globl _start
_start:
    cld
    movzwl %sp, %esp
    movw $__bss_start, %di
    movw $__bss_end, %cx
    subw %di, %cx
    xorb %al, %al
    rep stosb
    calll main
    movb $0x4C, %ah
    int $0x21
)");
