// The screen model as the platform of the two video operations: the one
// the tests and the fuzz targets draw on.
#include "video_model.h"

#include <cstdlib>

#include "../../attr_text/attr_text.h"
#include "../../attr_text/video.h"

void (*screen_observer)(video_call, unsigned char, unsigned char);

namespace {

test_screen *drawn_on;

screen_model *page()
{
    if (drawn_on == nullptr)
        std::abort();  // a video call with no test_screen alive
    return &drawn_on->model;
}

}  // namespace

test_screen::test_screen(int row, int column, int rows, int columns)
    : cells(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns)), model{},
      outer(drawn_on)
{
    screen_clear(&model, cells.data(), rows, columns, row, column);
    current_attr = 0;
    drawn_on = this;
}

test_screen::~test_screen()
{
    drawn_on = outer;
}

void write_char_attr(unsigned char ch, unsigned char attr)
{
    if (screen_observer)
        screen_observer(CALL_WRITE_CHAR_ATTR, ch, attr);
    screen_write_char_attr(page(), ch, attr);
}

void teletype_char(unsigned char ch, unsigned char attr)
{
    if (screen_observer)
        screen_observer(CALL_TELETYPE_CHAR, ch, attr);
    screen_teletype(page(), ch);
}

// The page is the test's own, made before the program starts.
void video_start(int) {}
