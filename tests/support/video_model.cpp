// The screen model as the platform of the two video operations: the one
// the tests and the fuzz targets draw on.
#include "video_model.h"

#include "../../attr_text/model/screen_model.h"
#include "../../attr_text/video.h"

void (*screen_observer)(video_call, unsigned char, unsigned char);

void write_char_attr(unsigned char ch, unsigned char attr)
{
    if (screen_observer)
        screen_observer(CALL_WRITE_CHAR_ATTR, ch, attr);
    model_write_char_attr(ch, attr);
}

void teletype_char(unsigned char ch, unsigned char attr)
{
    if (screen_observer)
        screen_observer(CALL_TELETYPE_CHAR, ch, attr);
    model_teletype_char(ch);
}
