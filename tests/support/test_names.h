// Test names from the prose names of table rows.
#ifndef TEST_NAMES_H
#define TEST_NAMES_H

#include <cctype>
#include <string>

// "a lone escape" -> "a_lone_escape": what GoogleTest takes as a name.
inline std::string test_name(const char *prose)
{
    std::string name;
    for (; *prose != '\0'; ++prose)
        name += std::isalnum(static_cast<unsigned char>(*prose)) ? *prose : '_';
    return name;
}

#endif
