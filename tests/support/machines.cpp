#include "machines.h"

#include <fstream>
#include <sstream>

bool machine_find(const std::string &table, const std::string &name, machine_row *row)
{
    std::ifstream in(table);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string field;
        std::getline(fields, field, '\t');
        if (field != name)
            continue;
        *row = {};
        std::getline(fields, row->emulator, '\t');
        // The files, then "--", the arguments, "--", the debug console's.
        std::vector<std::string> *part = &row->files;
        while (std::getline(fields, field, '\t')) {
            if (field == "--")
                part = part == &row->files ? &row->args : &row->debug;
            else
                part->push_back(field);
        }
        return true;
    }
    return false;
}
