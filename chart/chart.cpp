#include "chart.h"

#include <charconv>
#include <cstring>

#include "../attr_text/attr_text.h"
#include "chart_texts.h"

char number_field[11] = "          ";

// Each label is drawn in the foreground colour that has the number of the
// row's background colour, on black; black's own is bright white.
#define ROW_LABEL(attr, name) "\xFF" attr "\xC4\xC4\xC4\xC4" name
inline constexpr char label_0[] = ROW_LABEL("\x0F", "Black(0)");
inline constexpr char label_1[] = ROW_LABEL("\x01", "Blue(16)");
inline constexpr char label_2[] = ROW_LABEL("\x02", "Green(32)");
inline constexpr char label_3[] = ROW_LABEL("\x03", "Cyan(48)");
inline constexpr char label_4[] = ROW_LABEL("\x04", "Red(64)");
inline constexpr char label_5[] = ROW_LABEL("\x05", "Magenta(80)");
inline constexpr char label_6[] = ROW_LABEL("\x06", "Brown(96)");
inline constexpr char label_7[] = ROW_LABEL("\x07", "White(112)");
#undef ROW_LABEL

const char *const row_labels[8] = {label_0, label_1, label_2, label_3,
                                   label_4, label_5, label_6, label_7};

constexpr int GRID_ROWS = 8;
constexpr int GRID_COLUMNS = 16;
constexpr int CELL_WIDTH = 4;  // three digits and at least one blank

// A label starts with its escape; after the grid's 64 columns its text and
// the blank of the row's line feed must fit on an 80-column line.
template <std::size_t N>
constexpr bool is_row_label(const char (&s)[N])
{
    return is_attr_string(s) && static_cast<unsigned char>(s[0]) == ATTR_ESCAPE &&
           static_cast<std::size_t>(GRID_COLUMNS * CELL_WIDTH) + (N - 3) + 1 <= TEXT_COLUMNS;
}
static_assert(is_row_label(label_0) && is_row_label(label_1) &&
              is_row_label(label_2) && is_row_label(label_3) &&
              is_row_label(label_4) && is_row_label(label_5) &&
              is_row_label(label_6) && is_row_label(label_7),
              "a row label too long or without its colour");

static void write_lines(const char *const *lines, int count)
{
    for (int i = 0; i < count; ++i)
        write_attr_string(lines[i]);
}

void show_chart()
{
    static const char line_feed[] = "\n";

    write_attr_string(blank_line);
    write_attr_string(blank_line);
    write_lines(banner_lines, 5);
    write_attr_string(blank_line);

    for (int r = 0; r < GRID_ROWS; ++r) {
        for (int k = 0; k < GRID_COLUMNS; ++k) {
            const unsigned v = static_cast<unsigned>(r * GRID_COLUMNS + k);
            select_attr(v);
            char *digits = number_field + 3;
            *std::to_chars(digits, number_field + sizeof number_field - 1, v).ptr = '\0';
            // From four bytes before the terminator: 4 - n blanks, then the
            // n digits, all in attribute v.
            write_attr_string(number_field + std::strlen(number_field) - CELL_WIDTH);
        }
        write_attr_string(row_labels[r]);
        select_attr(0x0F);
        write_attr_string(line_feed);
    }

    write_lines(legend_lines, 5);
    write_attr_string(blank_line);
    write_lines(note_lines, 3);
}
