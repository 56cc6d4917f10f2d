// The screen model as the platform of the two video operations
// (video_model.cpp), which the tests and the fuzz targets link: the calls
// draw on the page of the test_screen that lives last.
#ifndef VIDEO_MODEL_H
#define VIDEO_MODEL_H

#include <vector>

#include "../../attr_text/model/screen_model.h"

// A page a test owns, as at program start: blanks in 07h, the cursor at
// (row, column), IBM's rules, current_attr 0.  The writer draws on it while
// it lives.
struct test_screen {
    explicit test_screen(int row = 0, int column = 0, int rows = SCREEN_ROWS,
                         int columns = SCREEN_COLUMNS);
    ~test_screen();
    test_screen(const test_screen &) = delete;
    test_screen &operator=(const test_screen &) = delete;

    screen_cell &at(int row, int column)
    {
        return screen_at(model, row, column);
    }

    std::vector<screen_cell> cells;
    screen_model model;
    test_screen *outer;  // the one drawn on before this one
};

// When set, told of every video call before the model carries it out, so
// a test can send the same calls to another platform.
enum video_call { CALL_WRITE_CHAR_ATTR, CALL_TELETYPE_CHAR };
extern void (*screen_observer)(video_call call, unsigned char ch, unsigned char attr);

#endif
