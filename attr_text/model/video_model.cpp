// The screen model as the platform of the two video operations: the one
// the tests draw the chart on.
#include "../video.h"
#include "screen_model.h"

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

int finish_output()
{
    return 0;
}
