// The PC BIOS as the platform of the two video operations.
#include "../video.h"
#include "bios.h"

void write_char_attr(unsigned char ch, unsigned char attr)
{
    bios_write_char_attr(ch, attr);
}

void teletype_char(unsigned char ch, unsigned char attr)
{
    bios_teletype(ch, attr);
}

int finish_output()
{
    return 0;  // the BIOS reports nothing
}
