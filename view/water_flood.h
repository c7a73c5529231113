#pragma once
// The sea's flood of the globe's disc, remembered from one drawing to the
// next. What a flood paints is reached from its starting pixel without
// crossing a border pixel, so it follows from that pixel and the border
// pixels and nothing else; before the lines are drawn the only
// border on the page is the outline, the same at one magnification
// whatever the rotation. A page with the same border pixels and start gets
// the remembered region painted instead of flooded.

#include <array>
#include <cstdint>
#include <vector>

#include "screen/display.h"

class WaterFlood {
public:
    // What Screen::FloodFill(x, y, fill, border) paints, the same pixels.
    void Fill(Screen& screen, float x, float y, int fill, int border);

private:
    struct Run {
        int32_t row, first, last;
    };
    // The window and seed the region was found for, and the page it was
    // found on (its border pixels are compared).
    std::array<float, 6> key_{};
    bool valid_ = false;
    std::vector<uint8_t> before_;
    std::vector<Run> runs_;
    uint8_t fill_ = 0, border_ = 0;
};

// True when `page` holds `border` exactly where `known` does and holds
// no `fill` at all, over n bytes. Vector instructions where the machine
// has them.
bool SameBorderNoFill(const uint8_t* page, const uint8_t* known, size_t n, uint8_t border, uint8_t fill);
// The same in plain integers: the path of a build without SSE2, and the
// measure of the other.
bool SameBorderNoFillScalar(const uint8_t* page, const uint8_t* known, size_t n, uint8_t border, uint8_t fill);
