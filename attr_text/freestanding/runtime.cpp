// What a freestanding GCC may call for copies and fills, with no C library
// under it: a UEFI application, a program a boot loader starts.
#include <cstddef>

extern "C" {

void *memset(void *to, int value, std::size_t n)
{
    auto *p = static_cast<unsigned char *>(to);
    while (n-- > 0)
        *p++ = static_cast<unsigned char>(value);
    return to;
}

void *memcpy(void *to, const void *from, std::size_t n)
{
    auto *p = static_cast<unsigned char *>(to);
    const auto *q = static_cast<const unsigned char *>(from);
    while (n-- > 0)
        *p++ = *q++;
    return to;
}

void *memmove(void *to, const void *from, std::size_t n)
{
    auto *p = static_cast<unsigned char *>(to);
    const auto *q = static_cast<const unsigned char *>(from);
    if (p < q)
        return memcpy(to, from, n);
    while (n-- > 0)
        p[n] = q[n];
    return to;
}
}
