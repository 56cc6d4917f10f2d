// The characters FONT.EFI draws, in order: printable ASCII and the six box
// pieces of the chart.  The screen reader of the tests knows these.
#ifndef FONT_CHARACTERS_H
#define FONT_CHARACTERS_H

inline constexpr char16_t FONT_CHARACTERS[] =
    u" !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`"
    u"abcdefghijklmnopqrstuvwxyz{|}~\u2500\u2502\u250C\u2510\u2514\u2518";

#endif
