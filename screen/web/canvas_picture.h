#pragma once
// The picture the page's canvas holds: the visible page through the
// palette, as the canvas's RGBA. Each look converts only the rows whose
// attributes changed since the last one (all of them when the palette
// changed), so a page drawn again the same costs a comparison, and the
// canvas is given only the rows that changed.

#include <array>
#include <cstdint>

#include "screen/display.h"

class CanvasPicture {
public:
    // The rows a look changed: `count` rows from `first`; none when the
    // picture is the one shown already.
    struct Rows {
        int first = 0;
        int count = 0;
    };

    // Takes the visible page's pixels and its palette.
    Rows Update(const Screen::Surface& pixels, const Screen::Palette& palette);

    // Four bytes a pixel, red, green, blue and 255, row by row.
    const uint8_t* Rgba() const { return reinterpret_cast<const uint8_t*>(rgba_.data()); }

private:
    using Colours = std::array<uint32_t, 16>;
    static Colours ColoursOf(const Screen::Palette& palette);

    bool painted_ = false;
    Colours colours_{};
    Screen::Surface shown_{};
    std::array<uint32_t, Screen::kWidth * Screen::kHeight> rgba_{};
};
