// The shipped program's standard output: the terminal form on a terminal,
// the file form anywhere else, and what it does when the output cannot
// take it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../../attr_text/attr_text.h"
#include "../../attr_text/model/screen_model.h"
#include "../../chart/chart.h"
#include "../support/golden.h"
#include "../support/run.h"
#include "../support/run_program.h"
#include "../support/screen_text.h"
#include "../support/term_page.h"
#include "../support/vt_bytes.h"

namespace {

// The terminal form's bytes as they are known to draw right in every
// terminal the tests run (tests/golden/terminal_form.out); a change to
// them is a change on purpose, made there too.
TEST(TerminalForm, IsTheKnownBytes)
{
    EXPECT_EQ(golden_differences(GOLDEN_DIR "/terminal_form.out", terminal_output()), "");
}

TEST(TerminalForm, EndsInTheDefaultRendition)
{
    // The shell prompt after it is not coloured.
    const std::string out = terminal_output();
    EXPECT_EQ(vt_bytes_errors(out), "");
    ASSERT_GE(out.size(), 4u);
    EXPECT_EQ(out.substr(out.size() - 4), "\033[0m");
}

// Saved, the chart is a text file of its 25 lines, each standing alone: SGR
// colours, glyphs and LF, nothing else.
TEST(FileForm, IsTwentyFiveLinesOfSgrAndText)
{
    const std::string out = program_output();
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.back(), '\n');
    std::size_t lines = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(out[i]);
        lines += c == '\n';
        if (c == 0x1B) {
            const std::size_t end = out.find_first_not_of("0123456789;", i + 2);
            ASSERT_TRUE(out.compare(i, 2, "\033[") == 0 && end != std::string::npos &&
                        out[end] == 'm')
                << "not an SGR at byte " << i;
            i = end;
        } else {
            ASSERT_TRUE(c >= 0x20 || c == '\n') << "control byte " << int(c) << " at " << i;
        }
    }
    EXPECT_EQ(lines, static_cast<std::size_t>(CHART_LINES));
    // Each line opens with its colours and ends in the default ones.
    std::size_t start = 0;
    while (start < out.size()) {
        const std::size_t end = out.find('\n', start);
        EXPECT_EQ(out.compare(start, 4, "\033[0;"), 0) << "line at byte " << start;
        EXPECT_EQ(out.compare(end - 4, 4, "\033[0m"), 0) << "line at byte " << start;
        start = end + 1;
    }
}

// A terminal fed the file from its top-left corner shows the model's page:
// every cell, glyph, foreground and background.
TEST(FileForm, ShowsTheModelsPageFromTheTopLeftCorner)
{
    const std::string out = program_output();
    EXPECT_EQ(vt_bytes_errors(out), "");
    test_screen s(0, 0, CHART_LINES + 1);
    draw_file_page(&s);
    term_page t(SCREEN_COLUMNS, CHART_LINES + 1);
    term_feed(&t, with_onlcr(out));
    EXPECT_EQ(term_differences(s.model, t), "");
    EXPECT_TRUE(term_default_rendition(t));
}

// The README's chart as text is the file form without its colours, line
// for line (blanks at a line's end aside, which editors drop).
TEST(FileForm, IsTheReadmesTextChart)
{
    const std::string readme = read_file(README_PATH);
    const std::size_t start = readme.find("less their colours");
    ASSERT_NE(start, std::string::npos) << "no text chart in the README";
    const std::size_t begin = readme.find("```\n", start) + 4;
    const std::size_t end = readme.find("```\n", begin);
    ASSERT_NE(end, std::string::npos);
    const auto lines = [](const std::string &text) {
        std::vector<std::string> out;
        std::size_t from = 0;
        while (from < text.size()) {
            std::size_t to = text.find('\n', from);
            std::string line = text.substr(from, to - from);
            line.erase(line.find_last_not_of(' ') + 1);
            out.push_back(line);
            from = to + 1;
        }
        return out;
    };
    std::string plain;
    const std::string out = program_output();
    for (std::size_t i = 0; i < out.size(); ++i)
        if (out[i] == '\033')
            i = out.find('m', i);
        else
            plain += out[i];
    if (goldens_update()) {
        // make goldens: the README's chart written again, as editors keep it.
        std::string chart;
        for (const std::string &line : lines(plain))
            chart += line + "\n";
        write_file(README_PATH, readme.substr(0, begin) + chart + readme.substr(end));
        return;
    }
    EXPECT_EQ(lines(readme.substr(begin, end - begin)), lines(plain));
}

TEST(Output, IgnoresArgumentsAndEnvironment)
{
    const std::string plain = program_output();
    setenv("LANG", "C", 1);
    setenv("TERM", "dumb", 1);
    EXPECT_EQ(program_output({"--help"}), plain);
    EXPECT_EQ(program_output({"-x", "extra", ""}), plain);
    unsetenv("TERM");
}

struct failure_case {
    const char *name;
    const char *device;  // nullptr: standard output closed
    const char *message;
};

TEST(Output, FailureIsReportedOnStandardError)
{
    const failure_case cases[] = {
        {"disk full", "/dev/full", "colchart: write error: No space left on device\n"},
        {"closed", nullptr, "colchart: write error: Bad file descriptor\n"},
    };
    for (const auto &c : cases) {
        const int fd = c.device ? open(c.device, O_WRONLY) : -1;
        const run_result r = run_program({}, fd);
        if (fd >= 0)
            close(fd);
        EXPECT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 1) << c.name;
        EXPECT_EQ(r.err, c.message) << c.name;
    }
}

#ifdef STRACE
// The first write to standard output takes nothing: a fault to report, not
// a call to try again for ever.  Only that first one is injected, so the
// message goes out.
TEST(Output, WriteThatTakesNothingIsReported)
{
    const std::string dir = testing::TempDir();
    // LeakSanitizer cannot run under ptrace: off, where the program has it.
    run_spec call;
    call.argv = {STRACE,       "-qq",         "-o", "/dev/null",
                 "-e",         "trace=write", "-e", "inject=write:retval=0:when=1",
                 COLCHART_PATH};
    call.env = {"ASAN_OPTIONS=detect_leaks=0"};
    call.out_file = dir + "zero.out";
    call.err_file = dir + "zero.err";
    call.timeout_seconds = 20;
    const run_outcome r = run(call);
    ASSERT_TRUE(r.ran && WIFEXITED(r.status)) << r.status;
    EXPECT_EQ(WEXITSTATUS(r.status), 1);
    EXPECT_EQ(read_file(dir + "zero.err"), "colchart: write error: No space left on device\n");
}
#endif

TEST(Output, NonBlockingPipeWithSlowReaderLosesNoByte)
{
    const std::string want = program_output();
    int p[2];
    ASSERT_EQ(pipe(p), 0);
    // The smallest pipe, nearly full before the program starts, so that its
    // write meets a full pipe and waits for the slow reader.
    const int size = fcntl(p[1], F_SETPIPE_SZ, 4096);
    ASSERT_GT(size, 0);
    const std::string filler(static_cast<std::size_t>(size) - 100, '.');
    ASSERT_EQ(write(p[1], filler.data(), filler.size()), static_cast<ssize_t>(filler.size()));
    ASSERT_EQ(fcntl(p[1], F_SETFL, fcntl(p[1], F_GETFL) | O_NONBLOCK), 0);
    const run_result r = run_program({}, p[1], p[0], true);
    close(p[0]);
    EXPECT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0) << r.err;
    EXPECT_EQ(r.err, "");
    ASSERT_EQ(r.out.size(), filler.size() + want.size());
    EXPECT_TRUE(r.out.compare(filler.size(), std::string::npos, want) == 0);
}

TEST(Output, ReaderThatGoesAwayEndsItQuietly)
{
    int p[2];
    ASSERT_EQ(pipe(p), 0);
    close(p[0]);
    const run_result r = run_program({}, p[1]);
    close(p[1]);
    EXPECT_TRUE(WIFSIGNALED(r.status) && WTERMSIG(r.status) == SIGPIPE) << r.status;
    EXPECT_EQ(r.err, "");
}

}  // namespace
