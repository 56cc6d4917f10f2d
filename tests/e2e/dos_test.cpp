// COLCHART.COM and the writer on a real BIOS: DOSBox runs them after
// PREP.COM has set up the page and the cursor, DUMP.COM saves the page,
// and every cell is compared with the screen model after the same start.
#include <gtest/gtest.h>

#include <string>

#include "../../attr_text/attr_text.h"
#include "../../attr_text/model/screen_model.h"
#include "../../chart/chart.h"
#include "../dos/writer_cases.h"
#include "../support/screen_text.h"
#include "dosbox_run.h"

namespace {

struct dos_case {
    const char *name;
    int row, column;
    bool prefilled;
};

void PrintTo(const dos_case &c, std::ostream *os)
{
    *os << c.name;
}

// The model as DOSBox's BIOS: after CLS, optionally PREP's text, and
// DOSBox's teletype rules.
void start_model(const dos_case &c)
{
    screen_clear(c.row, c.column);
    screen.rules = RULES_DOSBOX;
    if (c.prefilled)
        prefill_screen();
    current_attr = 0;
}

std::string prep_line(const dos_case &c)
{
    return "PREP " + std::to_string(c.row) + " " + std::to_string(c.column) + " " +
           (c.prefilled ? "1" : "0");
}

// "COLCHART" for ".../COLCHART.COM".
std::string program_name(const std::string &path)
{
    const std::string file = path.substr(path.rfind('/') + 1);
    return file.substr(0, file.find('.'));
}

std::string run_and_compare(const dos_case &c, const char *program)
{
    std::string error;
    const std::string dir = run_dosbox({PREP_COM, DUMP_COM, program},
                                       {"CLS", prep_line(c), program_name(program), "DUMP"},
                                       &error);
    if (dir.empty())
        return error;
    dos_page page;
    if (!read_page(dir + "/SCREEN.BIN", &page))
        return "no page dump in " + dir;
    std::string diff = page_differences(screen, page);
    if (diff.empty())
        std::system(("rm -rf '" + dir + "'").c_str());
    else
        diff += "(DOSBox's files are in " + dir + ")\n";
    return diff;
}

const dos_case CHART_CASES[] = {
    {"top_row", 0, 0, false},
    {"middle_row", 12, 0, false},
    {"last_row", 24, 0, false},
    {"prefilled_middle_column", 9, 33, true},
    {"prefilled_last_cell", 24, 79, true},
};

class ColchartCom : public ::testing::TestWithParam<dos_case> {};

TEST_P(ColchartCom, DrawsTheModelsScreen)
{
    const dos_case &c = GetParam();
    start_model(c);
    show_chart();
    EXPECT_EQ(run_and_compare(c, COLCHART_COM), "");
}

INSTANTIATE_TEST_SUITE_P(DOSBox, ColchartCom, ::testing::ValuesIn(CHART_CASES),
                         [](const auto &param_info) { return std::string(param_info.param.name); });

const dos_case WRITER_CASES[] = {
    {"near_the_bottom_prefilled", 21, 74, true},
    {"top_left", 0, 0, false},
};

class WriterOnBios : public ::testing::TestWithParam<dos_case> {};

TEST_P(WriterOnBios, AgreesWithTheModel)
{
    const dos_case &c = GetParam();
    start_model(c);
    write_edge_cases();
    EXPECT_EQ(run_and_compare(c, WRITERS_COM), "");
}

INSTANTIATE_TEST_SUITE_P(DOSBox, WriterOnBios, ::testing::ValuesIn(WRITER_CASES),
                         [](const auto &param_info) { return std::string(param_info.param.name); });

}  // namespace
