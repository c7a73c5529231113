#pragma once
// The one-line description of an index entry that the index browser shows
// on the status line, and the degrees-and-minutes form of a coordinate.

#include <string>

class Screen;
struct NameCodeTable;
struct Place;

// The line for `place` as a text of code page 437 bytes (its length is not
// limited; the row cuts it at the right edge).
std::string PlaceInfoText(const Place& place, const NameCodeTable& names);

// Writes page + 1 into the browser frame's bottom border (row 24, column 8)
// and the information line from row 25, column 2, in colour 14.
void PlaceInfoLine(Screen& screen, const Place& place, int page, const NameCodeTable& names);

// Whole degrees (the last `width` characters of their number text), the
// degree sign, the minutes and the hemisphere letter: width 2 formats a
// latitude (N/S), 3 a longitude (E/W). 48.8566 gives 48°51'N.
std::string LatLonText(float value, int width);

// Text-field, digit-field and plain-number forms the line is built from.
std::string TextField(const std::string& text, int width);
// `value` right-aligned in `width` characters, with commas between groups
// of three digits when `separators`; a value that does not fit is written
// in full after "%".
std::string DigitField(long long value, int width, bool separators);
// A leading space (or the minus sign), the digits, a trailing space.
std::string PlainNumber(long long value);
