// The few C library routines the DOS build needs and a freestanding build
// has no library for: strlen for the chart, memcpy and memset for what GCC
// may emit on its own.
#include <cstddef>

extern "C" {

std::size_t strlen(const char *s)
{
    const char *p = s;
    while (*p != '\0')
        ++p;
    return static_cast<std::size_t>(p - s);
}

void *memcpy(void *dst, const void *src, std::size_t n)
{
    auto *d = static_cast<unsigned char *>(dst);
    auto *s = static_cast<const unsigned char *>(src);
    while (n-- > 0)
        *d++ = *s++;
    return dst;
}

void *memset(void *dst, int c, std::size_t n)
{
    auto *d = static_cast<unsigned char *>(dst);
    while (n-- > 0)
        *d++ = static_cast<unsigned char>(c);
    return dst;
}

}
