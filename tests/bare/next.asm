; NEXT: the boot sector of a second disk, which the tests put behind a boot
; disk of colchart's: when the BIOS boots on to it, it says "NEXT" on port
; E9h (QEMU's debugcon) and stops.
        org 7C00h
        cli
        mov si, text
        cld
say:    cs lodsb
        or al, al
        jz stop
        out 0E9h, al
        jmp say
stop:   hlt
        jmp stop
text    db "NEXT", 10, 0
        times 510 - ($ - $$) db 0
        dw 0AA55h
