// The shipped program on the Linux kernel's own text console, the one
// terminal whose cells are PC text attributes: with the VGA text console
// (vgacon), /dev/vcsa1 holds each cell's CP437 font byte and its attribute
// byte.  Debian's kernel boots in QEMU once (tests/term/console.sh, run as
// `console_tests --boot`, a fixture of the tests); its init runs the
// program on tty1 from every start and sends the screen back through the
// serial port.  Each test compares one start's screen with the model:
//   - a cell the model says was written: its byte and all 8 bits of its
//     attribute;
//   - any other cell (blank since the reset, or scrolled in): a blank, its
//     background and blink bit; the console erases in the current
//     background and blink but its own foreground;
//   - the cursor.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include <sys/stat.h>

#include "../../attr_text/attr_text.h"
#include "../../attr_text/model/screen_model.h"
#include "../../chart/chart.h"
#include "../support/boot_or_test.h"
#include "../support/run.h"
#include "../support/scratch_dir.h"
#include "../support/screen_text.h"
#include "../support/text_page.h"

namespace {

const std::string SERIAL = std::string(CONSOLE_DIR) + "/serial.txt";

// Writes each start's bytes to CONSOLE_DIR/starts/NN, in the order of
// terminal_start_cases(), and boots; the status of the boot script.
int boot()
{
    const std::string starts = std::string(CONSOLE_DIR) + "/starts";
    std::filesystem::remove_all(starts);
    std::filesystem::remove_all(SERIAL);
    mkdir(CONSOLE_DIR, 0755);
    mkdir(starts.c_str(), 0755);
    int i = 0;
    for (const start_case &c : terminal_start_cases()) {
        char name[16];
        std::snprintf(name, sizeof name, "%02d", i++);
        write_file(starts + "/" + name, terminal_start(c.row, c.column, c.prefilled));
    }
    run_spec console;
    console.argv = {"sh",          CONSOLE_SH, MACHINES_TSV, CONSOLE_DIR "/kernel",
                    COLCHART_PATH, starts,     SERIAL};
    console.err_file = "/dev/stderr";
    console.timeout_seconds = 400;
    return run_status(console);
}

// The bytes of base64 text, by coreutils' base64.
std::string base64_decode(const std::string &text)
{
    const scratch_dir dir("base64");
    write_file(dir.path + "/text", text);
    return command_output({"base64", "-d", dir.path + "/text"});
}

struct console_screen {
    int status = -1;
    std::string vcsa;  // rows, columns, cursor column, cursor row, then byte/attribute pairs
};

// The serial output's screens by start number.
std::map<int, console_screen> screens()
{
    std::map<int, console_screen> out;
    std::istringstream in(read_file(SERIAL));
    std::string line, body;
    int current = -1;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.rfind("START ", 0) == 0) {
            current = std::atoi(line.c_str() + 6);
            body.clear();
        } else if (current >= 0 && line.rfind("status ", 0) == 0) {
            out[current].status = std::atoi(line.c_str() + 7);
        } else if (current >= 0 && line.rfind("END ", 0) == 0) {
            out[current].vcsa = base64_decode(body);
            current = -1;
        } else if (current >= 0) {
            body += line;
        }
    }
    return out;
}

// The screen as a text page: vcsa's header is rows, columns, cursor
// column, cursor row, then the cells as a PC holds them.  False when it is
// not an 80x25 s.model.
bool vcsa_page(const std::string &vcsa, text_page *page)
{
    return vcsa.size() == 4 + sizeof page->cells &&
           static_cast<unsigned char>(vcsa[0]) == SCREEN_ROWS &&
           static_cast<unsigned char>(vcsa[1]) == SCREEN_COLUMNS &&
           text_page_read(vcsa, 4, 2, COLUMN_THEN_ROW, page);
}

class LinuxConsole : public ::testing::TestWithParam<start_case> {};

TEST_P(LinuxConsole, ShowsTheModelsCells)
{
    static const std::map<int, console_screen> all = screens();
    const start_case &c = GetParam();
    const std::vector<start_case> starts = terminal_start_cases();
    int index = 0;
    while (starts[static_cast<std::size_t>(index)].name != c.name)
        ++index;
    const auto found = all.find(index);
    ASSERT_NE(found, all.end()) << "no screen for this start in " << SERIAL
                                << " (did linux_console_boot run?)";
    EXPECT_EQ(found->second.status, 0);

    test_screen s(c.row, c.column);
    draw_expected_chart(&s, c);
    text_page page;
    ASSERT_TRUE(vcsa_page(found->second.vcsa, &page))
        << "not an 80x25 screen: " << found->second.vcsa.size() << " bytes";
    // The console erases in the current background and blink, but in its
    // own foreground.
    EXPECT_EQ(page_differences(s.model, page, true), "");
    // The cell the cursor ends in, which the console draws the cursor in,
    // in full: a scrolled-in row's blank as the BIOS fills it.
    const auto cursor = static_cast<std::size_t>(s.model.row * SCREEN_COLUMNS + s.model.column);
    EXPECT_EQ(page.cells[cursor * 2 + 1], s.at(s.model.row, s.model.column).attr);
}

INSTANTIATE_TEST_SUITE_P(Vgacon, LinuxConsole, ::testing::ValuesIn(terminal_start_cases()),
                         [](const auto &param_info) { return param_info.param.name; });

}  // namespace

int main(int argc, char **argv)
{
    return boot_or_test(argc, argv, boot);
}
