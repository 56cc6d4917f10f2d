#include "writer_cases.h"

#include "../../attr_text/attr_text.h"

#define FORTY "0123456789012345678901234567890123456789"

constexpr char writer_cases[] = "\xFF\x1E"
                                "past column 79"  // wraps onto the next row
                                "\n"              // line feed in mid-row
                                "\r"              // lone carriage return at column 0
                                "\xFF\x2F"
                                "\b\bx\by"  // backspace stops at column 0
                                "\a"        // bell paints a blank, stays put
                                "\xFF\x00"
                                "dark"  // black on black, still drawn
                                "\xFF\x23"
                                "#"
                                "\xFF\x4F\xFF\x5E"
                                "two"  // the second escape wins
                                "A\xFF"
                                "\x00"
                                "B"  // an escape may select 0x00
                                "\xFF\x1F"
                                "\t\x01\x1B\x7F\xB3\xDB"      // control bytes as glyphs
                                "\n\n\n"                      // line feeds on the last row scroll
                                "\xFF\x4E" FORTY FORTY FORTY  // wraps on the last row scroll too
                                "\xFF\x71"
                                "end\n";

static_assert(is_attr_string(writer_cases), "an escape cut off in the writer's cases");
