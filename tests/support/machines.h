// The machines the tests boot, as configure found them: the build's
// machines.tsv (cmake/machines.cmake), one row a machine.
#ifndef MACHINES_H
#define MACHINES_H

#include <string>
#include <vector>

struct machine_row {
    std::string emulator;            // the emulator's path
    std::vector<std::string> files;  // its firmware files
    std::vector<std::string> args;   // what makes it that machine
    std::vector<std::string> debug;  // its debug console, on a chardev "debug"
};

// The row NAME of the table at TABLE; false where configure found no such
// machine.
bool machine_find(const std::string &table, const std::string &name, machine_row *row);

#endif
