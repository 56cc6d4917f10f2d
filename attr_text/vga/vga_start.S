// The 32-bit entry of colchart.lkrn's protected-mode part, at 1 MiB: a
// loader enters it with flat segments and interrupts off (the Linux boot
// protocol's 32-bit entry); it takes a stack of its own, clears the
// program's zeroed data and the page, and runs main (colchart.cpp).
    .code32
    .section .text.start, "ax"
    .globl _start
_start:
    cli
    cld
    movl $stack_top, %esp
    movl $__bss_start, %edi
    movl $__bss_end, %ecx
    subl %edi, %ecx
    xorl %eax, %eax
    rep stosb
    // As the boot disks and the real-mode entry do: in a colour text mode
    // (the BIOS data area's mode 2 or 3), the page blank in 07h and the
    // cursor at the top left, the loader's menu and messages gone.
    movb 0x449, %al
    cmpb $3, %al
    je 1f
    cmpb $2, %al
    jne 2f
1:  movl $0xB8000, %edi
    movl $(80 * 25), %ecx
    movw $0x0720, %ax
    rep stosw
    movw $0, 0x450
2:  call main
3:  hlt
    jmp 3b

    .section .bss
    .balign 16
    .space 16384
stack_top:

    .section .note.GNU-stack, "", @progbits
