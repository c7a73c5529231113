#pragma once
// A tiny stroke font for numbers drawn on the globe (sizes 9 and 12).

#include <string_view>

class Screen;

// Pixel coordinates; `x` is advanced by 5 per character.
void DrawNumerals(Screen& screen, int size, std::string_view text, int& x, int y, int attribute);
