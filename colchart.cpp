// colchart: writes the PC text-mode colour chart at the cursor and ends.
// The command line and the environment are ignored.
#include "attr_text/model/screen_model.h"
#include "attr_text/video.h"
#include "attr_text/vt/vt_file_form.h"
#include "chart/chart.h"

namespace {

// The file form's page: the chart's lines and the cursor's row below them.
screen_cell file_form_cells[(CHART_LINES + 1) * SCREEN_COLUMNS];

}  // namespace

int main()
{
    vt_file_cells(file_form_cells, CHART_LINES + 1);
    show_chart();
    return finish_output();
}
