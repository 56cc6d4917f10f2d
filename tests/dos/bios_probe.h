// The teletype cases on which video BIOSes differ, straight through the
// two video operations: which attribute a scroll after a line feed and
// after a wrap fills the new row with, and what 0x09 does.  Built for DOS,
// where a real BIOS runs it, and into the tests, where the model does
// under each set of rules; started at row 24, column 10.
#ifndef BIOS_PROBE_H
#define BIOS_PROBE_H

constexpr int PROBE_ROW = 24;
constexpr int PROBE_COLUMN = 10;

void probe_bios_rules();

#endif
