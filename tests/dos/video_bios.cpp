// The PC BIOS as the platform of the two video operations, for the C++
// test tool PROBE.COM.
#include "../../attr_text/video.h"
#include "bios.h"

void write_char_attr(unsigned char ch, unsigned char attr)
{
    bios_write_char_attr(ch, attr);
}

void teletype_char(unsigned char ch, unsigned char attr)
{
    bios_teletype(ch, attr);
}
