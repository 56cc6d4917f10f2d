// The shipped program in Emacs's terminal (term.el, M-x term), itself in a
// tmux pane: Emacs without menu bar and mode line, its term window as wide
// and high as the start's page, running the start's bytes and then the
// program.  The pane is read back as in the tmux test, and every cell is
// compared with the screen model after the same start.
//
// Emacs starts with a home of the test's own and compiles no Lisp to
// native code: Emacs 28 compiles what it loads into ~/.emacs.d/eln-cache
// in the background, and another Emacs that loads a file being written
// there stops with "Native elisp load failed".  Without -Q, for the early
// init file that says so, but with no site or default init.
//
// term.el's sixteen colour faces are set to the terminal's colours 0-15:
// its defaults draw the bright ones in other colours of the palette.  On a
// text terminal Emacs keeps a window's last column for its continuation
// glyph, so the pane is one column wider than the term window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <tuple>

#include "../../attr_text/attr_text.h"
#include "../../attr_text/model/screen_model.h"
#include "../../chart/chart.h"
#include "../support/screen_text.h"
#include "../support/term_page.h"
#include "tmux_pane.h"

namespace {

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

using emacs_case = std::tuple<start_case, int>;  // the start, the term window's width

class EmacsTerm : public ::testing::TestWithParam<emacs_case> {
protected:
    void TearDown() override { tmux_stop(&pane_); }
    tmux_pane pane_;
};

TEST_P(EmacsTerm, ShowsTheModelsCells)
{
    const auto &[c, width] = GetParam();
    test_screen s(c.row, c.column);
    if (c.prefilled)
        prefill_screen(&s.model);
    ASSERT_TRUE(tmux_open(&pane_));
    write_file(pane_.dir + "/before", terminal_start(c.row, c.column, c.prefilled));
    std::system(("mkdir -p '" + pane_.dir + "/.emacs.d'").c_str());
    write_file(pane_.dir + "/.emacs.d/early-init.el", EMACS_EARLY_INIT);
    write_file(pane_.dir + "/.emacs.d/init.el", EMACS_INIT);
    // term.el gives the program the window's size; the program starts once
    // it is the page's.
    write_file(pane_.dir + "/inner.sh",
               "#!/bin/sh\nstty size > size\ncat before\n'" + std::string(COLCHART_PATH) +
                   "'\necho $? > status\nexec sleep 60\n");
    ASSERT_TRUE(tmux_start(pane_,
                           "chmod +x inner.sh\nHOME=$PWD TERM=screen-256color exec emacs -nw "
                           "--no-site-file\n",
                           width + 1, SCREEN_ROWS + 1));
    ASSERT_EQ(tmux_wait(pane_), "0\n")
        << "the program did not finish in Emacs's terminal; the pane:\n"
        << command_output(pane_.tmux + "capture-pane -p");
    ASSERT_EQ(read_file(pane_.dir + "/size"),
              std::to_string(SCREEN_ROWS) + " " + std::to_string(width) + "\n")
        << "term.el's window is not the page's size";
    // Emacs takes in the program's output and redraws when it can, on a
    // loaded machine after the program has ended: it says when it has.
    ASSERT_EQ(tmux_wait(pane_, "drawn"), "drawn\n") << "Emacs did not say it had drawn";
    term_page pane(width + 1);
    ASSERT_TRUE(tmux_read(pane_, &pane, SCREEN_ROWS));

    show_chart();
    // tmux's capture leaves out erased cells' colours (see the tmux test).
    EXPECT_EQ(term_differences(s.model, pane, false), "");
}

std::string case_name(const ::testing::TestParamInfo<emacs_case> &info)
{
    return std::get<0>(info.param).name + "_" + std::to_string(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Emacs, EmacsTerm,
                         ::testing::Combine(::testing::ValuesIn(terminal_start_cases()),
                                            ::testing::Values(80, 100)),
                         case_name);

}  // namespace
