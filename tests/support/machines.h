// The machines the tests boot, as configure found them: the build's
// machines.tsv (cmake/machines.cmake), one row a machine.
#ifndef MACHINES_H
#define MACHINES_H

#include <string>
#include <vector>

struct machine_row {
    std::string name;
    std::string emulator;             // the emulator's path
    std::vector<std::string> files;   // its firmware files
    std::vector<std::string> args;    // what makes it that machine
    std::vector<std::string> debug;   // its debug console, on a chardev "debug"
    std::vector<std::string> traits;  // what the tests know of it: "key=value"
};

// The row NAME of the table at TABLE; false where configure found no such
// machine.
bool machine_find(const std::string &table, const std::string &name, machine_row *row);

// Every row of the table at TABLE, in its order.
std::vector<machine_row> machine_rows(const std::string &table);

// The value of the row's trait KEY; "" where it has none.
std::string machine_trait(const machine_row &row, const std::string &key);

#endif
