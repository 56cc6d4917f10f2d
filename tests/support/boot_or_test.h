// The main of a test program whose tests read what one boot of a machine
// left, the boot being a ctest fixture of its own: `PROGRAM --boot` runs
// boot (status 0 when it worked), anything else the tests.
#ifndef BOOT_OR_TEST_H
#define BOOT_OR_TEST_H

#include <gtest/gtest.h>

#include <cstring>

inline int boot_or_test(int argc, char **argv, int (*boot)())
{
    if (argc == 2 && std::strcmp(argv[1], "--boot") == 0)
        return boot() == 0 ? 0 : 1;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#endif
