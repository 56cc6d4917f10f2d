/*
 * Calls write_edge_cases once and ends with status 0.
 */
#include "writer_cases.h"

int main()
{
    write_edge_cases();
    return 0;
}
