/*
 * Runs the BIOS probe once and ends with status 0.
 */
#include "bios_probe.h"

int main()
{
    probe_bios_rules();
    return 0;
}
