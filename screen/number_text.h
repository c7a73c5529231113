#pragma once
// How numbers become text in prompts, messages and the settings file, and
// how typed text becomes a number.

#include <string>
#include <string_view>

// At most 7 significant digits, no trailing zeros, no zero before the point,
// a leading space for values >= 0 and a minus sign otherwise.
std::string NumberText(float value);

// Blanks anywhere are ignored; then an optional sign, digits and at most one
// point are read up to the first character that cannot continue the number.
// 0 when the text holds no number.
float NumberValue(std::string_view text);
