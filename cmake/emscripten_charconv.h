#pragma once
// Included first in every file of the web build: the libc++ of Debian's
// Emscripten (3.1.6) has no std::from_chars for floating point, which the
// settings reader uses. This one keeps its contract for the general format
// (no leading blanks, plus sign or hex prefix; the value untouched on an
// error) on top of strtod, whose locale there is always "C".

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>

namespace std {

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general)
{
    const char* digits = first != last && *first == '-' ? first + 1 : first;
    const bool hex = last - digits > 1 && digits[0] == '0' && (digits[1] | 0x20) == 'x';
    if (digits == last || *digits == '+' || isspace(static_cast<unsigned char>(*digits)) || hex)
        return {first, errc::invalid_argument};
    const string text(first, last);
    char* end = nullptr;
    errno = 0;
    const double parsed = strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) return {stop, errc::result_out_of_range};
    value = parsed;
    return {stop, errc{}};
}

}  // namespace std
