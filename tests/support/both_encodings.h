// Sends the video calls the screen model receives to the shipped terminal
// encoding and to the plain one as well, and tells where a terminal fed
// with either shows other cells than the model.
#ifndef BOTH_ENCODINGS_H
#define BOTH_ENCODINGS_H

#include <string>

#include "../../attr_text/model/screen_model.h"
#include "../../attr_text/vt/vt_encode.h"
#include "plain_vt.h"

struct both_encodings {
    vt_state lean;
    plain_state plain;
    std::string lean_bytes;
    std::string plain_bytes;
};

extern both_encodings encodings;

// Starts both outputs and hooks them to the model.  column is where the
// model's cursor starts; column_known tells the encoders so, or leaves them
// to learn it from a carriage return, as at program start.
void start_encodings(int column, bool column_known);

// Unhooks them and ends both outputs.
void finish_encodings();

// Empty when terminals fed with each output, their cursor starting at
// (row, column), show the model's cells and cursor and ring its bells, the
// two terminals agree on every cell, and each output is well formed and
// ends in the default rendition.  Else what differs.
std::string encoding_differences(const screen_model &model, int row, int column);

#endif
