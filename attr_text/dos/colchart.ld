/* A DOS .COM: one flat image loaded at offset 0x100, start-up first, then
   the rest of the code, then the data. */
OUTPUT_FORMAT("elf32-i386")
OUTPUT_ARCH(i386)
ENTRY(_start)

SECTIONS
{
    . = 0x100;
    .text : {
        KEEP(*(.text.start))
        *(.text .text.*)
        __text_end = .;
    }
    .rodata : { *(.rodata .rodata.*) }
    .data : { *(.data .data.*) }
    __image_end = .;
    .bss (NOLOAD) : {
        __bss_start = .;
        *(.bss .bss.*) *(COMMON)
        __bss_end = .;
    }
    /DISCARD/ : {
        *(.eh_frame*) *(.note*) *(.comment) *(.init_array*) *(.ctors*)
    }
}

ASSERT(__bss_end <= 0xF000, "no room left for the stack")
/* A program may set its budget with --defsym=COM_SIZE_LIMIT=bytes. */
ASSERT(__image_end - 0x100 <= (DEFINED(COM_SIZE_LIMIT) ? COM_SIZE_LIMIT : 0xFE00),
       "the .COM file is larger than its budget")
