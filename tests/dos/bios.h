// PC BIOS video services as inline wrappers, one INT 10h each, for the DOS
// build (g++ -m16).  Page 0 always.  Some BIOSes destroy BP in INT 10h, so
// each wrapper keeps it; the flags and memory are declared clobbered.
#ifndef DOS_BIOS_H
#define DOS_BIOS_H

// INT 10h AH=09h: ch in attribute attr at the cursor, count 1; no move.
inline void bios_write_char_attr(unsigned char ch, unsigned char attr)
{
    unsigned short ax = static_cast<unsigned short>(0x0900 | ch);
    asm volatile("push %%bp\n\tint $0x10\n\tpop %%bp"
                 : "+a"(ax)
                 : "b"(static_cast<unsigned short>(attr)), "c"(static_cast<unsigned short>(1))
                 : "cc", "memory");
}

// INT 10h AH=0Eh: teletype output of ch on page 0, colour attr.
inline void bios_teletype(unsigned char ch, unsigned char attr)
{
    unsigned short ax = static_cast<unsigned short>(0x0E00 | ch);
    asm volatile("push %%bp\n\tint $0x10\n\tpop %%bp"
                 : "+a"(ax)
                 : "b"(static_cast<unsigned short>(attr))
                 : "cc", "memory");
}

#endif
