/* colchart.lkrn's protected-mode part: one flat image at 1 MiB, where the
   loader puts it, its entry first; the zeroed data after the image, which
   the start clears. */
ENTRY(_start)
SECTIONS
{
    . = 0x100000;
    .text : { *(.text.start) *(.text .text.*) }
    .rodata : { *(.rodata .rodata.*) }
    .data : { *(.data .data.*) }
    .init_array : { *(.init_array*) *(.ctors*) }
    .bss : { __bss_start = .; *(.bss .bss.* COMMON) . = ALIGN(4); __bss_end = .; }
    /DISCARD/ : { *(.eh_frame*) *(.comment) *(.note*) }
}
/* Nothing runs constructors here: every object is constant-initialised. */
ASSERT(SIZEOF(.init_array) == 0, "a static constructor, which nothing would run")
