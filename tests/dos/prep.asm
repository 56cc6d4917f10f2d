; PREP ROW COLUMN FILL: sets up the screen before a program under test.
; With FILL not 0 the text page is filled with the pattern the tests expect
; (row r, column c holds PATTERN[(7r + c) mod 36] in attribute 07h); then
; the cursor is put at ROW, COLUMN of page 0.
        org 100h

        mov si, 81h             ; command tail
        call number
        mov [row], al
        call number
        mov [column], al
        call number
        test ax, ax
        jz place

        push es
        mov ax, 0B800h
        mov es, ax
        mov al, 1
        call fill_page
        pop es

place:  mov ah, 02h             ; set cursor position
        xor bh, bh
        mov dh, [row]
        mov dl, [column]
        int 10h
        mov ax, 4C00h
        int 21h

; Reads a decimal number at SI, after any blanks; returns it in AX.
number: xor ax, ax
.skip:  cmp byte [si], ' '
        jne .digit
        inc si
        jmp .skip
.digit: mov cl, [si]
        sub cl, '0'
        cmp cl, 9
        ja .done
        mov dx, 10
        mul dx
        xor ch, ch
        add ax, cx
        inc si
        jmp .digit
.done:  ret

%include "page_fill.inc"

row     db 0
column  db 0
