/*
 * Checks screen geometry with plain numbers and no window: each test feeds sizes or points to one
 * function and compares the whole result. LetterboxRect places the picture in an output,
 * InitialWindowSize picks the first window's size, and WindowToPicture carries a window point back
 * to a picture pixel.
 */
#include "screen/window_geometry.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowGeometry, PictureIsCentredAtFourToThree)
{
    struct Case {
        int width, height;
        PixelRect box;
    };
    for (const auto& c : std::vector<Case>{
             {640, 480, {0, 0, 640, 480}},
             {1920, 1080, {240, 0, 1440, 1080}},  // bars left and right
             {800, 1000, {0, 200, 800, 600}},     // bars above and below
             {641, 480, {0, 0, 640, 480}},        // an odd pixel stays black
             {1, 1, {0, 0, 1, 0}},
             {0, 480, {}},
         })
        EXPECT_EQ(LetterboxRect(c.width, c.height), c.box) << c.width << "x" << c.height;
}

// The larger screens get whole multiples of 640x480: 1080 rows hold 2 x 480 = 960. A screen of
// just 640x480 gets nine tenths, 576x432, and a zero size still gives 160x120.
TEST(WindowGeometry, FirstWindowFitsTheScreen)
{
    EXPECT_EQ(InitialWindowSize(1024, 768), (PixelRect{0, 0, 640, 480}));
    EXPECT_EQ(InitialWindowSize(1920, 1080), (PixelRect{0, 0, 1280, 960}));
    EXPECT_EQ(InitialWindowSize(3840, 2160), (PixelRect{0, 0, 2560, 1920}));
    EXPECT_EQ(InitialWindowSize(640, 480), (PixelRect{0, 0, 576, 432}));
    EXPECT_EQ(InitialWindowSize(0, 0), (PixelRect{0, 0, 160, 120}));
}

// The picture is 640x350, so row 240 of 480 becomes 240 * 350 / 480 = 175. A point on a bar gives
// the nearest edge pixel with false.
TEST(WindowGeometry, WindowPointsFindTheirPicturePixel)
{
    const struct {
        int x, y, windowWidth, windowHeight, outputWidth, outputHeight;
        PicturePoint pixel;
    } cases[] = {
        {0, 0, 640, 480, 640, 480, {0, 0, true}},
        {639, 479, 640, 480, 640, 480, {639, 349, true}},
        {320, 240, 640, 480, 640, 480, {320, 175, true}},
        // A wide window: bars of 160 on either side.
        {159, 240, 960, 480, 960, 480, {0, 175, false}},
        {160, 240, 960, 480, 960, 480, {0, 175, true}},
        {800, 0, 960, 480, 960, 480, {639, 0, false}},
        // An output twice the window's size, as on a high-density display.
        {320, 240, 640, 480, 1280, 960, {320, 175, true}},
        {10, 10, 0, 0, 640, 480, {0, 0, false}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WindowToPicture(c.x, c.y, c.windowWidth, c.windowHeight, c.outputWidth, c.outputHeight), c.pixel)
            << c.x << "," << c.y << " in " << c.windowWidth << "x" << c.windowHeight;
}

}  // namespace
