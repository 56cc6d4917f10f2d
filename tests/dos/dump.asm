; DUMP: writes the text page B800:0000 (80x25 character and attribute
; pairs, 4000 bytes) and then the cursor row and column of page 0 to
; SCREEN.BIN in the current directory.
        org 100h

        mov ah, 03h             ; read cursor position
        xor bh, bh
        int 10h
        mov [cursor], dh
        mov [cursor + 1], dl

        mov ah, 3Ch             ; create file
        xor cx, cx
        mov dx, name
        int 21h
        jc fail
        mov bx, ax

        push ds
        mov ax, 0B800h
        mov ds, ax
        mov ah, 40h             ; write the page
        mov cx, 4000
        xor dx, dx
        int 21h
        pop ds
        jc fail
        mov ah, 40h             ; write the cursor
        mov cx, 2
        mov dx, cursor
        int 21h
        jc fail
        mov ah, 3Eh             ; close
        int 21h
        mov ax, 4C00h
        int 21h
fail:   mov ax, 4C01h
        int 21h

name    db 'SCREEN.BIN', 0
cursor  db 0, 0
