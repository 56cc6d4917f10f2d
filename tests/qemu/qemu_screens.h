// qemu_screens.py, for the tests that boot QEMU: run with the build's
// machines (the test's definitions QEMU_SCREENS, the script, and
// MACHINES_TSV), its own time limits inside the one given here.
#ifndef QEMU_SCREENS_H
#define QEMU_SCREENS_H

#include <string>
#include <vector>

#include "../support/run.h"

inline run_spec qemu_screens_spec(const std::vector<std::string> &args)
{
    run_spec call;
    call.argv = {"python3", QEMU_SCREENS, MACHINES_TSV};
    call.argv.insert(call.argv.end(), args.begin(), args.end());
    call.err_file = "/dev/stderr";
    call.timeout_seconds = 400;
    return call;
}

// Its exit status, -1 where it did not end.
inline int qemu_screens(const std::vector<std::string> &args)
{
    return run_status(qemu_screens_spec(args));
}

#endif
