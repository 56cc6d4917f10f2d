// Start-up of a DOS .COM program built with g++ -m16.  DOS loads the file
// at offset 0x100 of one segment (CS = DS = ES = SS), with SP near the top
// of it.
//
// The program is 386 code, which an 8086 or a 286 would run off into
// garbage or hang on.  So the start first tells the CPU with 8086
// instructions only (the FLAGS test: bits 12-15 are always set on an
// 8086/8088 and always clear on a 286 in real mode; a 386 can change bits
// 12-14), and on an older CPU says so through DOS and ends with errorlevel
// 1.  The bits it tries to set are a link-time symbol, so that a test can
// build a program whose check fails on any CPU (--defsym=cpu_test_bits=0;
// the linker script gives 0x7000 otherwise).
//
// On a 386 or later it puts the flags back, clears the direction flag and
// the upper half of ESP (the code addresses the stack through ESP), zeroes
// .bss, which the flat file does not hold, calls main once and ends with
// its status through INT 21h function 4Ch.
asm(R"(
    .section .text.start, "ax"
    .globl _start, cpu_too_old, cpu_message, start_386
_start:
    pushfw
    popw %bx                    # the flags as DOS left them
    movw %bx, %ax
    andw $0x0FFF, %ax           # try to clear bits 12-15
    pushw %ax
    popfw
    pushfw
    popw %ax
    andw $0xF000, %ax
    cmpw $0xF000, %ax
    je cpu_too_old              # they stay set: an 8086 or 8088
    movw $cpu_test_bits, %ax    # try to set bits 12-14
    pushw %ax
    popfw
    pushfw
    popw %ax
    testw $0x7000, %ax
    jnz start_386               # a 286 keeps them clear in real mode
cpu_too_old:
    pushw %bx
    popfw
    movb $0x09, %ah             # DOS: write the $-ended string at DS:DX
    movw $cpu_message, %dx
    int $0x21
    movw $0x4C01, %ax
    int $0x21
cpu_message:
    .ascii "COLCHART needs a 386 or later.\r\n$"
start_386:
    pushw %bx
    popfw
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
