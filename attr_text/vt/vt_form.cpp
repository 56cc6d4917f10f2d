#include "vt_form.h"

#include "../model/screen_model.h"
#include "../video.h"
#include "vt_file_form.h"
#include "vt_output.h"

namespace {

enum output_form { NOT_STARTED, LIVE_FORM, FILE_FORM };
output_form form = NOT_STARTED;
screen_model file_page;

output_form started()
{
    if (form == NOT_STARTED) {
        form = vt_live_start() ? LIVE_FORM : FILE_FORM;
        if (form == FILE_FORM)
            vt_file_start(&file_page);
    }
    return form;
}

}  // namespace

void write_char_attr(unsigned char ch, unsigned char attr)
{
    if (started() == LIVE_FORM)
        vt_live_char_attr(ch, attr);
    else
        screen_write_char_attr(&file_page, ch, attr);
}

void teletype_char(unsigned char ch, unsigned char)
{
    if (started() == LIVE_FORM)
        vt_live_teletype(ch);
    else
        screen_teletype(&file_page, ch);
}

int finish_output()
{
    return started() == LIVE_FORM ? vt_live_finish() : vt_output_file_form(file_page);
}
