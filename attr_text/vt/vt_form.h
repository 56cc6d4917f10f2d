// The two forms of the terminal and Windows programs' output, chosen once,
// at video_start: live, where the platform draws as it goes (a terminal, a
// console), or else the file form (vt_file_form.h), drawn on a page of the
// screen model and written at the end.  vt_form.cpp defines the video
// operations, video_start and finish_output, and owns the file form's
// page; the platform defines the live form below (live_form_*: terminal
// bytes on POSIX, console cells on Windows), chosen at link time.
#ifndef VT_FORM_H
#define VT_FORM_H

// Starts the live form; false where standard output cannot take it (a
// file, a pipe), and then the output is in the file form.
bool live_form_start();

// The rows of the file form's page: the program's lines (video_start) and
// the cursor's row below them.
int vt_file_rows();

void live_form_char_attr(unsigned char ch, unsigned char attr);
void live_form_teletype(unsigned char ch);

// The end of the live form's output; returns the exit status, as
// finish_output.
int live_form_finish();

#endif
