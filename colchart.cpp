// colchart: writes the PC text-mode colour chart at the cursor and ends.
// The command line and the environment are ignored.
#include "attr_text/video.h"
#include "chart/chart.h"

int main()
{
    video_start(CHART_LINES);
    show_chart();
    return finish_output();
}
