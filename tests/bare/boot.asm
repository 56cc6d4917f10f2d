; BOOT: a boot sector that runs one DOS .COM program on a bare PC BIOS, so
; that the program's INT 10h calls meet that machine's own video BIOS.
;
; The test writes the parameters below into the sector and the program
; into the sectors after it.  The sector sets text mode 3, fills the page
; (blanks in 07h as after CLS, or the tests' pattern), puts the cursor at
; ROW, COLUMN, loads the program at 1000h:0100h behind a zeroed PSP, and
; takes over INT 20h and INT 21h.  When the program ends (INT 20h, INT 21h
; function 4Ch, or a RET to PSP:0) it sends "PAGE:" and then, in hex, the
; text page B800:0000 (4000 bytes), the cursor row and column of page 0
; and the exit status to port E9h (QEMU's debugcon, Bochs's port E9 hack),
; and ends the run: port F4h is QEMU's isa-debug-exit, XCHG BX,BX Bochs's
; magic breakpoint.  Other DOS functions do nothing.
        org 7C00h
        jmp short start
        nop
row     db 0
column  db 0
fill    db 0            ; 0: blanks in 07h; 1: PATTERN[(7r + c) mod 36] in 07h
sectors db 0            ; the program's length in sectors, from sector 2 on

start:  cli
        xor ax, ax
        mov ds, ax
        mov ss, ax
        mov sp, 7C00h
        sti
        cld
        mov [drive], dl

        mov ax, 0003h           ; text mode 3, 80x25 in colour
        int 10h
        mov ax, 0B800h
        mov es, ax
        mov al, [fill]
        call fill_page

        mov ah, 02h             ; the cursor
        xor bh, bh
        mov dh, [row]
        mov dl, [column]
        int 10h

        mov ax, 1000h           ; a zeroed PSP, INT 20h at its start
        mov es, ax
        xor di, di
        xor ax, ax
        mov cx, 128
        rep stosw
        mov word [es:0], 20CDh
        mov ah, 02h             ; read the program behind it
        mov al, [sectors]
        mov cx, 0002h           ; cylinder 0, sector 2
        xor dh, dh
        mov dl, [drive]
        mov bx, 100h
        int 13h
        jc $

        cli
        mov word [20h * 4], int20
        mov word [20h * 4 + 2], 0
        mov word [21h * 4], int21
        mov word [21h * 4 + 2], 0
        mov ax, 1000h
        mov ds, ax
        mov es, ax
        mov ss, ax
        mov sp, 0FFFEh
        sti
        xor ax, ax
        push ax                 ; a RET from the program goes to PSP:0
        jmp 1000h:0100h

int20:  xor al, al
        jmp dump
int21:  cmp ah, 4Ch
        je dump
        iret

dump:   mov bl, al              ; the exit status
        cld
        mov si, banner
.name:  cs lodsb
        test al, al
        jz .page
        out 0E9h, al
        jmp .name
.page:  mov ax, 0B800h
        mov ds, ax
        xor si, si
        mov cx, 4000
.byte:  lodsb
        call hex
        loop .byte
        mov ah, 03h             ; the cursor of page 0
        xor bh, bh
        int 10h
        mov al, dh
        call hex
        mov al, dl
        call hex
        mov al, bl
        call hex
        mov al, 10
        out 0E9h, al
        xor al, al
        out 0F4h, al            ; QEMU ends here
        xchg bx, bx             ; Bochs here
        cli
        hlt
        jmp $

; Sends AL to port E9h as two hex digits.
hex:    push ax
        push bx
        mov bx, digits
        mov ah, al
        shr al, 1
        shr al, 1
        shr al, 1
        shr al, 1
        cs xlatb
        out 0E9h, al
        mov al, ah
        and al, 0Fh
        cs xlatb
        out 0E9h, al
        pop bx
        pop ax
        ret

banner  db 'PAGE:', 0
digits  db '0123456789ABCDEF'
%include "page_fill.inc"
drive   db 0

        times 510 - ($ - $$) db 0
        dw 0AA55h
