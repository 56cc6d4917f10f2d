; NEXT: the boot sector of a second disk, which the tests put behind a boot
; disk of colchart's: when it runs, it says "NEXT" and the BIOS drive it was
; started from (DL, in hex: 00 a floppy, 80 the first hard disk, 81 the
; second) on port E9h (QEMU's debugcon), and stops.
        org 7C00h
        cli
        mov bl, dl
        mov si, text
        cld
say:    cs lodsb
        or al, al
        jz drive
        out 0E9h, al
        jmp say
drive:  mov cl, 4
        mov al, bl
        shr al, cl
        call digit
        mov al, bl
        and al, 0Fh
        call digit
        mov al, 10
        out 0E9h, al
stop:   hlt
        jmp stop
digit:  add al, '0'
        cmp al, '9'
        jbe .out
        add al, 'A' - '0' - 10
.out:   out 0E9h, al
        ret
text    db "NEXT ", 0
        times 510 - ($ - $$) db 0
        dw 0AA55h
