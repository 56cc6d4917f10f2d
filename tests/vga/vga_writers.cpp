// The writer's edge cases as one string, drawn on the VGA platform (the
// tests' page, vga_page.cpp), as colchart.cpp draws the chart.
#include "../../attr_text/attr_text.h"
#include "../../attr_text/video.h"
#include "../support/writer_cases_string.h"

int main()
{
    video_start(SCREEN_ROWS);
    write_attr_string(writer_cases.s);
    return finish_output();
}
