#include "writer_cases.h"

#include "../../attr_text/attr_text.h"

void write_edge_cases()
{
    write_attr_string("\xFF\x1E" "past column 79");  // wraps onto the next row
    write_attr_string("\n");                         // line feed in mid-row
    write_attr_string("\r");                         // lone carriage return at column 0
    write_attr_string("\xFF\x2F" "\b\bx\by");        // backspace stops at column 0
    write_attr_string("\a");                         // bell paints a blank, stays put
    select_attr(0);
    write_attr_string("dark");                       // black on black, still drawn
    select_attr(0x123);
    write_attr_string("#");                          // attribute 0x23
    write_attr_string("\xFF\x4F\xFF\x5E" "two");     // the second escape wins
    write_attr_string("A\xFF" "\x00" "B");           // an escape may select 0x00
    write_attr_string("\xFF\x1F" "\t\x01\x1B\x7F\xB3\xDB");  // control bytes as glyphs
    write_attr_string("\n\n\n");                     // line feeds on the last row scroll
    select_attr(0x4E);
    for (int i = 0; i < 3; ++i)                      // wraps on the last row scroll too
        write_attr_string("0123456789012345678901234567890123456789");
    write_attr_string("\xFF\x71" "end\n");
}
