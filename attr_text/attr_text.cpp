#include "attr_text.h"

#include "video.h"

unsigned char current_attr;
// 0xFF, attribute, 0x00: the string select_attr writes.
static char select_string[3] = {static_cast<char>(ATTR_ESCAPE), 0, 0};

void write_attr_string(const char *s)
{
    attr_walk(
        s,
        [](unsigned char attr) {
            current_attr = attr;
            return true;
        },
        [](unsigned char c) {
            // Paint the cell first: the teletype keeps a cell's attribute.
            write_char_attr(' ', current_attr);
            teletype_char(c, current_attr);
            if (c == '\n') {
                // Colour the cell the line feed landed on too, so a scroll
                // fills the new row in the current attribute, then go to
                // column 0.
                write_char_attr(' ', current_attr);
                teletype_char('\r', current_attr);
            }
            return true;
        });
}

void select_attr(unsigned a)
{
    select_string[1] = static_cast<char>(a & 0xFF);
    write_attr_string(select_string);
}
