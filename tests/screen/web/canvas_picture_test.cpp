#include "screen/web/canvas_picture.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "screen/display_colours.h"

namespace {

struct Picture {
    std::unique_ptr<Screen::Surface> pixels = std::make_unique<Screen::Surface>();
    Screen::Palette palette{};
    CanvasPicture canvas;

    CanvasPicture::Rows Update() { return canvas.Update(*pixels, palette); }
    void Set(int row, int column, uint8_t attribute) { (*pixels)[row * Screen::kWidth + column] = attribute; }
    std::array<uint8_t, 4> At(int row, int column) const
    {
        const uint8_t* p = canvas.Rgba() + 4 * (row * Screen::kWidth + column);
        return {p[0], p[1], p[2], p[3]};
    }
};

std::array<uint8_t, 4> Opaque(int colour)
{
    const Rgb c = DisplayColourRgb(colour);
    return {c.r, c.g, c.b, 255};
}

// Every row at first, then only the band between the first and the last
// changed row, nothing for the same picture again, and every row after the
// palette changed; each converted pixel is its attribute's colour.
TEST(CanvasPicture, ConvertsTheRowsThatChangedThroughThePalette)
{
    Picture p;
    p.palette[0] = kBlackColour;
    p.palette[3] = kBrownColour;
    p.palette[9] = kLightBlueColour | 64;  // bits above the 64 colours are not the colour's
    p.Set(0, 0, 3);
    const CanvasPicture::Rows first = p.Update();
    EXPECT_EQ(first.first, 0);
    EXPECT_EQ(first.count, Screen::kHeight);
    EXPECT_EQ(p.At(0, 0), Opaque(kBrownColour));
    EXPECT_EQ(p.At(Screen::kHeight - 1, Screen::kWidth - 1), Opaque(kBlackColour));

    EXPECT_EQ(p.Update().count, 0);

    p.Set(10, 639, 9);
    p.Set(200, 0, 3);
    const CanvasPicture::Rows band = p.Update();
    EXPECT_EQ(band.first, 10);
    EXPECT_EQ(band.count, 191);
    EXPECT_EQ(p.At(10, 639), Opaque(kLightBlueColour));
    EXPECT_EQ(p.At(200, 0), Opaque(kBrownColour));
    EXPECT_EQ(p.At(0, 0), Opaque(kBrownColour));  // kept from before

    p.Set(349, 5, 3);
    const CanvasPicture::Rows last = p.Update();
    EXPECT_EQ(last.first, 349);
    EXPECT_EQ(last.count, 1);

    p.palette[3] = kRedColour;
    EXPECT_EQ(p.Update().count, Screen::kHeight);
    EXPECT_EQ(p.At(0, 0), Opaque(kRedColour));
}

}  // namespace
