// Lines and fills against the plainest possible definitions of their
// results. A line sets pixel i of its major axis at minor offset
// floor((2 i |minor| + |major|) / (2 |major|)) wherever that lies on the
// surface. A fill paints every pixel joined to the starting pixel through
// 4-neighbours that are not the border, found by a breadth-first search over
// the picture as it was before the fill; noisy pictures put region edges at
// every column, so the fill's word-wise row scans meet all their boundary
// cases.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <random>
#include <span>
#include <vector>

#include "screen/display.h"
#include "tests/screen/fake_backend.h"

namespace {

constexpr int kW = Screen::kWidth;
constexpr int kH = Screen::kHeight;

// The picture of one line drawn on a clear surface.
Screen::Surface ReferenceLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2, uint8_t value, uint16_t pattern)
{
    Screen::Surface out{};
    const bool xMajor = std::llabs(x2 - x1) >= std::llabs(y2 - y1);
    const int64_t major = xMajor ? x2 - x1 : y2 - y1, minor = xMajor ? y2 - y1 : x2 - x1;
    const int64_t amaj = std::llabs(major), amin = std::llabs(minor);
    for (int64_t i = 0; i <= amaj; ++i) {
        if (((pattern >> (15 - (i & 15))) & 1) == 0) continue;
        const int64_t k = amaj == 0 ? 0 : (2 * i * amin + amaj) / (2 * amaj);
        const int64_t a = (major < 0 ? -i : i), b = (minor < 0 ? -k : k);
        const int64_t x = x1 + (xMajor ? a : b), y = y1 + (xMajor ? b : a);
        if (x >= 0 && x < kW && y >= 0 && y < kH) out[static_cast<size_t>(y * kW + x)] = value;
    }
    return out;
}

TEST(LineReference, LinesSetTheirClosedFormPixelsOnAndOffTheSurface)
{
    struct Case {
        int reach;   // end points within this many pixels of the surface
        int length;  // and at most this far apart on each axis
    };
    const Case cases[] = {
        {0, 3},        // the short map lines, both ends on the surface
        {0, 700},      // long ones across it
        {40, 60},      // short ones round the edges
        {3000, 9000},  // far ends, clipped
    };
    FakeBackend backend;
    Screen screen(backend);
    screen.SetScreenMode(ScreenMode::Graphics);
    std::mt19937 random(7);
    for (const Case& c : cases) {
        std::uniform_int_distribution<int> x(-c.reach, kW - 1 + c.reach), y(-c.reach, kH - 1 + c.reach);
        std::uniform_int_distribution<int> step(-c.length, c.length);
        for (int k = 0; k < 300; ++k) {
            const int x1 = x(random), y1 = y(random), x2 = x1 + step(random), y2 = y1 + step(random);
            const auto pattern = static_cast<uint16_t>(k % 3 == 0 ? random() : kSolidLine);
            const Screen::Surface expected = ReferenceLine(x1, y1, x2, y2, 5, pattern);
            const bool anyPixel = expected != Screen::Surface{};

            // The same pixels through the world window rule without a
            // window and through the pixel entry under one it ignores.
            for (const bool pixelEntry : {false, true}) {
                if (pixelEntry && pattern != kSolidLine) continue;
                screen.ClearScreen();
                const uint64_t serial = screen.DrawSerial();
                if (pixelEntry) {
                    screen.SetWorldWindow(-100, -100, 100, 100);
                    screen.DrawPixelLine(x1, y1, x2, y2, 5);
                    screen.ResetWorldWindow();
                } else {
                    screen.DrawLine(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                                    static_cast<float>(y2), 5, pattern);
                }
                ASSERT_EQ(screen.PagePixels(0), expected)
                    << x1 << "," << y1 << " " << x2 << "," << y2 << " pattern " << pattern << " pixel " << pixelEntry;
                // Only a line that reaches the surface counts as a change.
                const bool inside = x1 >= 0 && x1 < kW && y1 >= 0 && y1 < kH;
                if (!anyPixel && pattern == kSolidLine) {
                    EXPECT_EQ(screen.DrawSerial(), serial);
                }
                if (inside) {
                    EXPECT_GT(screen.DrawSerial(), serial);
                }
            }
        }
    }
}

TEST(LineReference, PolylinesDrawWhatTheirPointsDrawOneByOne)
{
    // Walks of small steps, as map lines project at the globe view, with
    // repeated points and stretches beyond every edge of the surface.
    FakeBackend backend;
    Screen polyline(backend), single(backend);
    polyline.SetScreenMode(ScreenMode::Graphics);
    single.SetScreenMode(ScreenMode::Graphics);
    std::mt19937 random(11);
    for (const int stride : {1, 2, 3, 5, 400}) {
        std::uniform_int_distribution<int> step(-stride, stride);
        std::vector<PixelPoint> points{{static_cast<int32_t>(random() % kW), static_cast<int32_t>(random() % kH)}};
        for (int k = 0; k < 4000; ++k) {
            PixelPoint next = points.back();
            if (random() % 4 != 0) next = {next.x + step(random), next.y + step(random)};
            if (next.x < -60 || next.x > kW + 60 || next.y < -60 || next.y > kH + 60) next = {kW / 2, kH / 2};
            points.push_back(next);
        }
        const int attribute = 3 + stride % 7;
        polyline.DrawPixelPolyline(points, attribute);
        single.SetPixelAt(points[0].x, points[0].y, attribute);
        for (size_t i = 1; i < points.size(); ++i) {
            if (points[i] == points[i - 1]) continue;
            single.DrawPixelLine(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, attribute);
        }
        ASSERT_EQ(polyline.PagePixels(0), single.PagePixels(0)) << "stride " << stride;
        EXPECT_EQ(polyline.DrawSerial(), single.DrawSerial()) << "stride " << stride;
    }
}

// The pixels the fill from (x, y) must paint.
std::vector<bool> Region(const Screen::Surface& picture, int x, int y, int border)
{
    std::vector<bool> in(picture.size(), false);
    if (picture[static_cast<size_t>(y * kW + x)] == border) return in;
    std::deque<int> queue{y * kW + x};
    in[static_cast<size_t>(y * kW + x)] = true;
    while (!queue.empty()) {
        const int i = queue.front();
        queue.pop_front();
        const int px = i % kW, py = i / kW;
        const std::array<std::array<int, 2>, 4> next = {{{px - 1, py}, {px + 1, py}, {px, py - 1}, {px, py + 1}}};
        for (const auto& [nx, ny] : next) {
            if (nx < 0 || nx >= kW || ny < 0 || ny >= kH) continue;
            const auto j = static_cast<size_t>(ny * kW + nx);
            if (in[j] || picture[j] == border) continue;
            in[j] = true;
            queue.push_back(static_cast<int>(j));
        }
    }
    return in;
}

TEST(FloodFillReference, PaintsExactlyTheRegionOfTheSeedOnNoisyPictures)
{
    struct Case {
        double borderShare;  // of the pixels that hold the border attribute
        int border;
        int fill;  // -1: the tile below
    };
    const Case cases[] = {
        {0.05, 9, 6},   // wide regions with specks
        {0.40, 9, 6},   // winding regions near the point where they break up
        {0.40, 9, 9},   // filled with the border attribute itself
        {0.55, 3, 0},   // small pieces
        {0.40, 9, -1},  // a tile that holds the border attribute
    };
    // Rows of attributes 9 / 6 / 1 (planes 0 and 3, planes 1 and 2, plane 0)
    // in the left half of each cell, 0 in the right half.
    const std::array<uint8_t, 12> tile = {0xF0, 0, 0, 0xF0, 0, 0xF0, 0xF0, 0, 0xF0, 0, 0, 0};
    FakeBackend backend;
    Screen screen(backend);
    screen.SetScreenMode(ScreenMode::Graphics);
    std::mt19937 random(2024);
    for (const Case& c : cases) {
        std::bernoulli_distribution isBorder(c.borderShare);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                screen.SetPixel(static_cast<float>(x), static_cast<float>(y),
                                isBorder(random) ? c.border : static_cast<int>(random() % 16));
        // Several fills one after another on the same picture: each must
        // start from a clean slate whatever the one before visited.
        for (int k = 0; k < 12; ++k) {
            const int x = static_cast<int>(random() % kW), y = static_cast<int>(random() % kH);
            const Screen::Surface before = screen.PagePixels(0);
            const std::vector<bool> in = Region(before, x, y, c.border);
            if (c.fill < 0)
                screen.FloodFillTile(static_cast<float>(x), static_cast<float>(y), tile, c.border);
            else
                screen.FloodFill(static_cast<float>(x), static_cast<float>(y), c.fill, c.border);
            const Screen::Surface& after = screen.PagePixels(0);
            for (int py = 0; py < kH; ++py)
                for (int px = 0; px < kW; ++px) {
                    const auto i = static_cast<size_t>(py * kW + px);
                    const int tileAttr = std::array<int, 3>{9, 6, 1}[py % 3];
                    const int expected = in[i] ? (c.fill < 0 ? (px % 8 < 4 ? tileAttr : 0) : c.fill) : before[i];
                    ASSERT_EQ(after[i], expected) << "share " << c.borderShare << " fill " << c.fill << " seed " << x
                                                  << "," << y << " at " << px << "," << py;
                }
        }
    }
}

}  // namespace

// Runs recolour eight pixels at a time: every start and length round the
// word edges, on pictures where the attribute to replace sits beside every
// other one (15 and 0 included, the bytes a borrow would run into).
TEST(RecolourReference, ChangesExactlyThePixelsOfTheAttributeInTheRun)
{
    FakeBackend backend;
    Screen screen(backend);
    screen.SetScreenMode(ScreenMode::Graphics);
    std::mt19937 random(12);
    for (int k = 0; k < 400; ++k) {
        const int y = static_cast<int>(random() % kH);
        const int from = static_cast<int>(random() % 16), to = static_cast<int>(random() % 16);
        for (int x = 0; x < kW; ++x)
            screen.SetPixel(static_cast<float>(x), static_cast<float>(y),
                            random() % 2 ? from : static_cast<int>(random() % 16));
        const int32_t x1 = static_cast<int32_t>(random() % (kW + 20)) - 10;
        const int32_t x2 = x1 + static_cast<int32_t>(random() % 40) - 5 + (k % 4 == 0 ? kW : 0);
        const Screen::Surface before = screen.PagePixels(0);
        int expectedChanged = 0;
        for (int32_t x = std::max(x1, 0); x <= std::min(x2, kW - 1); ++x)
            expectedChanged += before[static_cast<size_t>(y * kW + x)] == from;
        ASSERT_EQ(screen.RecolourPixelRun(y, x1, x2, from, to), expectedChanged) << x1 << ".." << x2;
        const Screen::Surface& after = screen.PagePixels(0);
        for (int x = 0; x < kW; ++x) {
            const uint8_t was = before[static_cast<size_t>(y * kW + x)];
            const bool inRun = x >= x1 && x <= x2 && was == from;
            ASSERT_EQ(after[static_cast<size_t>(y * kW + x)], inRun ? to : was) << x1 << ".." << x2 << " at " << x;
        }
    }
}
