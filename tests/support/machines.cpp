/*
 * Reads a tab-separated table into rows afresh on each call, nothing being kept between calls.
 * Finding a machine scans the rows in table order and copies out the first match; its traits are
 * then searched by key.
 */
#include "machines.h"

#include <fstream>
#include <sstream>

std::vector<machine_row> machine_rows(const std::string &table)
{
    std::vector<machine_row> rows;
    std::ifstream in(table);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        machine_row row;
        std::getline(fields, row.name, '\t');
        std::getline(fields, row.emulator, '\t');
        // The files, then "--", the arguments, "--", the debug console's,
        // "--", the traits.
        std::vector<std::string> *parts[] = {&row.files, &row.args, &row.debug, &row.traits};
        std::size_t part = 0;
        for (std::string field; std::getline(fields, field, '\t');) {
            // Only the first three separators move on: a fourth "--" is stored as a plain field of
            // traits, so part never passes 3.
            if (field == "--" && part + 1 < std::size(parts))
                ++part;
            else
                parts[part]->push_back(field);
        }
        rows.push_back(row);
    }
    return rows;
}

bool machine_find(const std::string &table, const std::string &name, machine_row *row)
{
    for (const machine_row &r : machine_rows(table))
        if (r.name == name) {
            *row = r;
            return true;
        }
    return false;
}

std::string machine_trait(const machine_row &row, const std::string &key)
{
    // The "=" belongs to the match, so key "a" does not find "ab=1"; of duplicates the first wins.
    for (const std::string &trait : row.traits)
        if (trait.compare(0, key.size() + 1, key + "=") == 0)
            return trait.substr(key.size() + 1);
    return "";
}
