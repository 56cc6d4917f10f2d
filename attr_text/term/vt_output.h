// The terminal encoding of the video operations, buffered, so that the
// whole chart goes out in one write; the bytes go to the byte sink.
#ifndef VT_OUTPUT_H
#define VT_OUTPUT_H

void vt_output_char_attr(unsigned char ch, unsigned char attr);
void vt_output_teletype(unsigned char ch);

// The end of the output: what is held back, the default rendition, all
// of it written and standard output closed.  Returns the exit status: 0,
// or 1 once the failure is reported; output stops at the first failure.
int vt_output_finish();

// The file form instead: the page's rows 0 to rows - 1 (vt_page.h), then,
// as vt_output_finish, all of it written and standard output closed.
struct screen_model;
int vt_output_page(const screen_model &page, int rows);

#endif
