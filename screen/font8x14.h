#pragma once
// The 8 x 14 code page 437 character set of the graphics text cells and the
// text mode. One byte per pixel row from the top, most significant bit
// leftmost. The table is rasterised from a font file when the program is
// built (see cmake/Font.cmake).

#include <array>
#include <cstdint>

using Glyph8x14 = std::array<uint8_t, 14>;

extern const std::array<Glyph8x14, 256> kFont8x14;
