// Arbitrary attributed strings through the writer into the screen model,
// from any starting cursor, with the model's invariants checked after
// every call.  Out-of-page accesses are the sanitizers' to catch.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "../../attr_text/video.h"
#include "../support/video_model.h"
#include "fuzz_input.h"

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz_run run;
    if (!decode_fuzz_input(data, size, &run))
        return 0;
    test_screen page(run.row, run.column);
    page.model.rules.fill = (run.flags & 2) ? FILL_07 : FILL_FROM_CURSOR;
    page.model.rules.tab = (run.flags & 4)   ? TAB_TO_STOP
                           : (run.flags & 8) ? TAB_OFF_STOP
                                             : TAB_GLYPH;
    current_attr = run.attr;

    for (const std::string &s : run.strings) {
        const int row = page.model.row;
        const int column = page.model.column;
        const int bells = page.model.bells;
        unsigned char attr = current_attr;
        const unsigned char attr_before = attr;
        const std::string drawn = drawn_bytes(s, &attr);

        write_attr_string(s.c_str());

        check(page.model.row >= 0 && page.model.row < SCREEN_ROWS);
        check(page.model.column >= 0 && page.model.column < SCREEN_COLUMNS);
        check(current_attr == attr);
        int bell_bytes = 0;
        bool plain = true;  // only glyphs, and they fit on the row
        for (char c : drawn) {
            bell_bytes += c == '\a';
            const auto byte = static_cast<unsigned char>(c);
            plain = plain && (c == '\a' || (!teletype_acts_on(byte) &&
                                            !(page.model.rules.tab != TAB_GLYPH && c == '\t')));
        }
        check(page.model.bells == bells + bell_bytes);
        const std::size_t glyphs = drawn.size() - static_cast<std::size_t>(bell_bytes);
        if (plain && column + static_cast<int>(glyphs) < SCREEN_COLUMNS &&
            s.find('\xFF') == std::string::npos) {
            // Each glyph in its own cell, in order, in the attribute in force.
            int c = column;
            for (char ch : drawn) {
                if (ch == '\a')
                    continue;
                const screen_cell &cell = page.at(row, c++);
                check(cell.ch == static_cast<unsigned char>(ch));
                check(cell.attr == attr_before);
                check(cell.written);
            }
            check(page.model.row == row && page.model.column == c);
        }
    }
    return 0;
}
