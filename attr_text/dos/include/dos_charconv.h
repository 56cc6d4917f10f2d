// The smallest std::to_chars for unsigned values that behaves as the
// standard one: digits only, no sign, no leading zeros, no terminator;
// where they do not fit, {last, errc::value_too_large} and the range left
// as it was.  Outside namespace std, so that a native test can hold it
// against the standard one.
#ifndef DOS_CHARCONV_H
#define DOS_CHARCONV_H

namespace dos_std {

enum class errc { value_too_large = 75 };

struct to_chars_result {
    char *ptr;
    errc ec;
};

inline to_chars_result to_chars(char *first, char *last, unsigned value)
{
    char digits[10];  // 4294967295 at the most
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    if (last - first < n)
        return {last, errc::value_too_large};
    while (n > 0)
        *first++ = digits[--n];
    return {first, errc{}};
}

}  // namespace dos_std

#endif
