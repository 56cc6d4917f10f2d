#include "vt_form.h"

#include "../model/screen_model.h"
#include "../video.h"
#include "vt_file_form.h"
#include "vt_output.h"

namespace {

bool live;

// The file form's page: the program's lines drawn from its top-left
// corner, on a page one row taller, so that nothing scrolls.
constexpr int FILE_ROWS_MAX = SCREEN_ROWS + 1;
screen_cell file_cells[FILE_ROWS_MAX * SCREEN_COLUMNS];
int file_rows;
screen_model file_page;

}  // namespace

// The choice is made here, once: each video call after it costs a test.
void video_start(int lines)
{
    file_rows = (lines < 1 ? 1 : lines > SCREEN_ROWS ? SCREEN_ROWS : lines) + 1;
    live = live_form_start();
    if (!live)
        screen_clear(&file_page, file_cells, file_rows, SCREEN_COLUMNS, 0, 0);
}

int vt_file_rows()
{
    return file_rows;
}

void write_char_attr(unsigned char ch, unsigned char attr)
{
    if (live)
        live_form_char_attr(ch, attr);
    else
        screen_write_char_attr(&file_page, ch, attr);
}

void teletype_char(unsigned char ch, unsigned char)
{
    if (live)
        live_form_teletype(ch);
    else
        screen_teletype(&file_page, ch);
}

int finish_output()
{
    return live ? live_form_finish() : vt_output_file_form(file_page);
}
