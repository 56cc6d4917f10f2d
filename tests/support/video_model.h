// The screen model as the platform of the two video operations
// (video_model.cpp), which the tests and the fuzz targets link.
#ifndef VIDEO_MODEL_H
#define VIDEO_MODEL_H

// When set, told of every video call before the model carries it out, so
// a test can send the same calls to another platform.
enum video_call { CALL_WRITE_CHAR_ATTR, CALL_TELETYPE_CHAR };
extern void (*screen_observer)(video_call call, unsigned char ch, unsigned char attr);

#endif
