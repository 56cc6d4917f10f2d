/*
 * Joins the cases during compilation and checks the result's escapes.
 */
#include "writer_cases_string.h"

#include "../../attr_text/attr_text.h"

constexpr writer_cases_bytes join_writer_cases()
{
    writer_cases_bytes joined{};
    put_writer_cases(joined.s);
    return joined;
}

// The header's extern declaration keeps this linkable; constexpr alone would make it internal.
constexpr writer_cases_bytes writer_cases = join_writer_cases();

static_assert(is_attr_string(writer_cases.s), "an escape cut off in the writer's cases");
