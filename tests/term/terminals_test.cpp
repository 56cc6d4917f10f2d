// The shipped program in real terminals, one table of terminals by starts:
//   - tmux, in an 80x25 pane, captured with its colours;
//   - libvterm (the terminal of vim's and neovim's :terminal), fed the
//     program's output on a pseudo-terminal, 80 and 100 columns wide, as it
//     is and through a tty's ONLCR;
//   - Emacs's term.el (emacs-nox in tmux, its sixteen colour faces set to
//     the terminal's colours 0-15), 80 and 100 columns wide.
// Each screen is read back through libvterm and compared with the model
// after the same start, cell by cell.  (The Linux console has a boot of its
// own: linux_console_test.cpp.)
#include <gtest/gtest.h>

#include <filesystem>

#include <string>
#include <tuple>
#include <vector>

#include "../../attr_text/model/screen_model.h"
#include "../support/run_program.h"
#include "../support/screen_text.h"
#include "../support/term_page.h"
#include "tmux_pane.h"

namespace {

// What a screen read back holds beyond the cells drawn: the colours of
// cells nothing drew (tmux's capture leaves them out), and the cursor
// cell's colours.
enum read_back : unsigned { DRAWN_CELLS = 0, FILLED_COLOURS = 1, CURSOR_CELL = 2 };
// How the tty passes a line feed on: as it is, or as CR LF (ONLCR).
enum line_feeds { LF_AS_IS, LF_AS_CR_LF };

struct terminal {
    const char *name;
    int width;  // the terminal's columns
    // Runs the program from start c; its screen into t, which is the
    // terminal's size; a failure's words, or "".
    std::string (*run)(const terminal &, const start_case &c, term_page *t);
    int page_width;  // t's width: the terminal's, or wider where it is shown inside another
    unsigned reads;  // read_back flags
    line_feeds tty;
};

// tmux closes its server when the guard goes.
struct pane_guard {
    tmux_pane pane;
    ~pane_guard()
    {
        tmux_stop(&pane);
    }
};

std::string run_tmux(const terminal &term, const start_case &c, term_page *t)
{
    pane_guard g;
    if (!tmux_open(&g.pane))
        return "no scratch folder";
    write_file(g.pane.dir.path + "/before", terminal_start(c.row, c.column, c.prefilled));
    if (!tmux_start(g.pane,
                    std::string("cat before\n'") + COLCHART_PATH +
                        "'\necho $? > status\nexec sleep 60\n",
                    term.width, SCREEN_ROWS))
        return "tmux did not start";
    if (tmux_wait(g.pane) != "0\n")
        return "the program did not finish in the pane";
    return tmux_read(g.pane, t) ? "" : "tmux did not answer";
}

std::string run_libvterm(const terminal &term, const start_case &c, term_page *t)
{
    static const std::string output = terminal_output();
    term_feed(t, terminal_start(c.row, c.column, c.prefilled));
    term_feed(t, term.tty == LF_AS_CR_LF ? with_onlcr(output) : output);
    return "";
}

const char EMACS_EARLY_INIT[] = "(setq native-comp-deferred-compilation nil)\n";

const char EMACS_INIT[] = R"((setq inhibit-default-init t)
(require 'term)
(menu-bar-mode -1)
(setq-default mode-line-format nil)
(setq inhibit-startup-screen t)
(dolist (name '("black" "red" "green" "yellow" "blue" "magenta" "cyan" "white"))
  (set-face-attribute (intern (concat "term-color-" name)) nil
                      :foreground name :background name)
  (set-face-attribute (intern (concat "term-color-bright-" name)) nil
                      :foreground (concat "bright" name) :background (concat "bright" name)))
(redisplay)
(term (expand-file-name "inner.sh"))
;; Once the program's status is written: take in what output is left,
;; redraw, and say so in the file drawn.
(defvar colchart-watch nil)
(setq colchart-watch
      (run-at-time 0.05 0.05
                   (lambda ()
                     (when (file-exists-p "status")
                       (cancel-timer colchart-watch)
                       (while (accept-process-output nil 0.05))
                       (redisplay t)
                       (write-region "drawn\n" nil "drawn")))))
)";

// Emacs, with a home of its own and no native compilation, so that Emacses
// side by side do not load each other's half-written eln-cache files.  On
// a text terminal Emacs keeps the last column for its continuation glyph:
// the pane is one column wider than term.el's window.
std::string run_emacs(const terminal &term, const start_case &c, term_page *t)
{
    pane_guard g;
    if (!tmux_open(&g.pane))
        return "no scratch folder";
    write_file(g.pane.dir.path + "/before", terminal_start(c.row, c.column, c.prefilled));
    std::filesystem::create_directories(g.pane.dir.path + "/.emacs.d");
    write_file(g.pane.dir.path + "/.emacs.d/early-init.el", EMACS_EARLY_INIT);
    write_file(g.pane.dir.path + "/.emacs.d/init.el", EMACS_INIT);
    // term.el gives the program the window's size; the program starts once
    // it is the page's.
    write_file(g.pane.dir.path + "/inner.sh", "#!/bin/sh\nstty size > size\ncat before\n'" +
                                                  std::string(COLCHART_PATH) +
                                                  "'\necho $? > status\nexec sleep 60\n");
    if (!tmux_start(g.pane,
                    "chmod +x inner.sh\nHOME=$PWD TERM=screen-256color exec emacs -nw "
                    "--no-site-file\n",
                    term.page_width, SCREEN_ROWS + 1))
        return "tmux did not start";
    if (tmux_wait(g.pane) != "0\n")
        return "the program did not finish in Emacs's terminal; the pane:\n" +
               tmux_output(g.pane, {"capture-pane", "-p"});
    if (read_file(g.pane.dir.path + "/size") !=
        std::to_string(SCREEN_ROWS) + " " + std::to_string(term.width) + "\n")
        return "term.el's window is not the page's size";
    // Emacs takes in the program's output and redraws when it can, on a
    // loaded machine after the program has ended: it says when it has.
    if (tmux_wait(g.pane, "drawn") != "drawn\n")
        return "Emacs did not say it had drawn";
    return tmux_read(g.pane, t, SCREEN_ROWS) ? "" : "tmux did not answer";
}

const terminal TERMINALS[] = {
    {"tmux", 80, run_tmux, 80, CURSOR_CELL, LF_AS_IS},
    {"libvterm", 80, run_libvterm, 80, FILLED_COLOURS | CURSOR_CELL, LF_AS_IS},
    {"libvterm_onlcr", 80, run_libvterm, 80, FILLED_COLOURS | CURSOR_CELL, LF_AS_CR_LF},
    {"libvterm_100", 100, run_libvterm, 100, FILLED_COLOURS | CURSOR_CELL, LF_AS_IS},
    {"libvterm_100_onlcr", 100, run_libvterm, 100, FILLED_COLOURS | CURSOR_CELL, LF_AS_CR_LF},
    {"emacs", 80, run_emacs, 81, DRAWN_CELLS, LF_AS_IS},
    {"emacs_100", 100, run_emacs, 101, DRAWN_CELLS, LF_AS_IS},
};

void PrintTo(const terminal &t, std::ostream *os)
{
    *os << t.name;
}

using terminal_case = std::tuple<terminal, start_case>;

class Terminal : public ::testing::TestWithParam<terminal_case> {};

TEST_P(Terminal, ShowsTheModelsCells)
{
    const auto &[term, c] = GetParam();
    term_page t(term.page_width);
    const std::string error = term.run(term, c, &t);
    ASSERT_EQ(error, "");
    test_screen s(c.row, c.column);
    draw_expected_chart(&s, c);
    std::string differences = term_differences(s.model, t, (term.reads & FILLED_COLOURS) != 0);
    if ((term.reads & CURSOR_CELL) != 0)
        differences += term_cursor_cell_differs(s.model, t);
    EXPECT_EQ(differences, "");
}

INSTANTIATE_TEST_SUITE_P(Program, Terminal,
                         ::testing::Combine(::testing::ValuesIn(TERMINALS),
                                            ::testing::ValuesIn(terminal_start_cases())),
                         [](const auto &param_info) {
                             return std::string(std::get<0>(param_info.param).name) + "_" +
                                    std::get<1>(param_info.param).name;
                         });

}  // namespace
