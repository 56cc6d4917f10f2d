// The terminal encoding of the video operations, buffered, so that the
// whole chart goes out in one write; the bytes go to the byte sink.
#ifndef VT_OUTPUT_H
#define VT_OUTPUT_H

#include "../model/screen_model.h"

// The terminal's height in rows, where it tells it; unknown until set.
void vt_output_set_rows(int rows);

void vt_output_char_attr(unsigned char ch, unsigned char attr);
void vt_output_teletype(unsigned char ch);

// The end of the output: what is held back, the default rendition, all
// of it written and standard output closed.  Returns the exit status: 0,
// or 1 once the failure is reported; output stops at the first failure.
int vt_output_finish();

// The file form instead: the rows of the file form's page above its cursor
// (vt_file_form.h; the cursor's row holds only the blank of the last line
// feed), then, as vt_output_finish, all of it written and standard output
// closed.
int vt_output_file_form(const screen_model &page);

#endif
