/*
 * Turns floats into short decimal text and typed text back into floats. NumberText has snprintf do
 * the rounding, then lays the bare digits out again by their decimal exponent. NumberValue goes
 * the other way, cutting the text down to a plain number before strtof sees it. The two share no
 * state.
 */
#include "screen/number_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kSignificantDigits = 7;

}  // namespace

// Fixed-point form whenever it needs no more than seven digits in all
// (leading zeros after the point included), exponent form otherwise:
// 1234567 and .000123 stay fixed, 12345678 becomes 1.234568E+07.
std::string NumberText(float value)
{
    if (std::isnan(value)) return " 0";
    const std::string sign = std::signbit(value) && value != 0 ? "-" : " ";
    // The largest finite float, to seven digits, stands in for infinity.
    if (std::isinf(value)) return sign + "3.402823E+38";
    if (value == 0) return " 0";

    // Seven significant digits, rounded, and the decimal exponent.
    char buffer[32];
    // The precision counts digits after the point, hence the minus one. Rounding is finished here,
    // so the exponent below already fits the rounded digits.
    std::snprintf(buffer, sizeof buffer, "%.*e", kSignificantDigits - 1, std::fabs(static_cast<double>(value)));
    std::string digits;
    const char* p = buffer;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits += *p;
    const int exponent = std::atoi(p + 1);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const int count = static_cast<int>(digits.size());

    std::string text;
    if (exponent >= 0 && exponent < kSignificantDigits) {
        // Integer part of exponent + 1 digits, the rest after the point.
        if (count <= exponent + 1) {
            // 1500 has digits 15 and exponent 3, so two zeros are put back.
            text = digits + std::string(static_cast<size_t>(exponent + 1 - count), '0');
        } else {
            text = digits.substr(0, static_cast<size_t>(exponent + 1)) + "." +
                   digits.substr(static_cast<size_t>(exponent + 1));
        }
    } else if (exponent < 0 && count - exponent - 1 <= kSignificantDigits) {
        // .000123 has digits 123 and exponent -4: three zeros and three digits make six places,
        // within the seven.
        text = "." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    } else {
        text = digits.substr(0, 1);
        if (count > 1) text += "." + digits.substr(1);
        char tail[16];
        std::snprintf(tail, sizeof tail, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        text += tail;
    }
    return sign + text;
}

float NumberValue(std::string_view text)
{
    std::string compact;
    for (const char c : text)
        if (c != ' ') compact += c;

    std::string number;
    size_t i = 0;
    if (i < compact.size() && (compact[i] == '+' || compact[i] == '-')) number += compact[i++];
    bool point = false, digit = false;
    for (; i < compact.size(); ++i) {
        const char c = compact[i];
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
        number += c;
    }
    // A lone sign or point counts as no number.
    if (!digit) return 0;
    return std::strtof(number.c_str(), nullptr);
}
