/*
 * Compares each look with the copy kept from the last, trims equal rows off the top and bottom,
 * and converts the one band left between.
 */
#include "screen/web/canvas_picture.h"

#include <cstring>

#include "screen/display_colours.h"

namespace {

constexpr size_t kRowBytes = Screen::kWidth;

bool SameRow(const Screen::Surface& a, const Screen::Surface& b, int row)
{
    return std::memcmp(a.data() + row * kRowBytes, b.data() + row * kRowBytes, kRowBytes) == 0;
}

}  // namespace

CanvasPicture::Colours CanvasPicture::ColoursOf(const Screen::Palette& palette)
{
    Colours colours{};
    for (size_t i = 0; i < colours.size(); ++i) {
        const Rgb c = DisplayColourRgb(palette[i] & 63);
        // The bytes in memory order, whatever the machine's word order.
        const uint8_t bytes[4] = {c.r, c.g, c.b, 255};
        std::memcpy(&colours[i], bytes, sizeof bytes);
    }
    return colours;
}

CanvasPicture::Rows CanvasPicture::Update(const Screen::Surface& pixels, const Screen::Palette& palette)
{
    const Colours colours = ColoursOf(palette);
    int first = 0, end = Screen::kHeight;
    // Changes in rows 10 and 20 leave first at 10 and end at 21, so equal rows between them are
    // converted too; no change leaves a count of 0.
    if (painted_ && colours == colours_) {
        while (first < end && SameRow(pixels, shown_, first)) ++first;
        while (end > first && SameRow(pixels, shown_, end - 1)) --end;
    }
    painted_ = true;
    colours_ = colours;
    const size_t from = first * kRowBytes, to = end * kRowBytes;
    for (size_t i = from; i < to; ++i) rgba_[i] = colours[pixels[i] & 15];
    // Copies the same band just converted: a changed row left out would compare as changed again
    // at the next look.
    std::memcpy(shown_.data() + from, pixels.data() + from, to - from);
    return {first, end - first};
}
