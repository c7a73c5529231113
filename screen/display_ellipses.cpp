// Circles and ellipses of the display model.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "screen/display.h"
#include "screen/display_surface.h"

using namespace display_surface;

namespace {

// Vertical radius of a circle as a share of the horizontal one, so that it
// looks round on a 4:3 display of 640 x 350 pixels.
constexpr double kCircleAspect = 4.0 * 350.0 / (3.0 * 640.0);

// Ellipses larger than this are drawn column by column and row by row over
// the surface only, so that a huge globe outline costs no more than a small
// one.
constexpr int64_t kLargeEllipse = 4096;

// Sets pixels of one attribute on a page, those outside the surface left out.
struct EllipsePen {
    Screen::Surface& surface;
    uint8_t value;

    void Plot(int64_t x, int64_t y) const
    {
        if (Inside(x, y)) surface[Index(x, y)] = value;
    }
    // The point (x, y) from the centre in all four quadrants.
    void PlotMirrored(int64_t cx, int64_t cy, int64_t x, int64_t y) const
    {
        Plot(cx + x, cy + y);
        Plot(cx - x, cy + y);
        Plot(cx + x, cy - y);
        Plot(cx - x, cy - y);
    }
};

// A zero radius: every pixel of the box the other radius spans, a pixel
// beyond the surface at most.
void PlotFlatEllipse(const EllipsePen& pen, int64_t cx, int64_t cy, int64_t rx, int64_t ry)
{
    for (int64_t x = std::max(cx - rx, int64_t{-1}); x <= std::min(cx + rx, int64_t{Screen::kWidth}); ++x)
        for (int64_t y = std::max(cy - ry, int64_t{-1}); y <= std::min(cy + ry, int64_t{Screen::kHeight}); ++y)
            pen.Plot(x, y);
}

// One pixel per surface column and per surface row on each half: together
// they give a closed outline at any size.
void PlotLargeEllipse(const EllipsePen& pen, int64_t cx, int64_t cy, int64_t rx, int64_t ry)
{
    const double a = static_cast<double>(rx), b = static_cast<double>(ry);
    for (int64_t x = std::max(cx - rx, int64_t{0}); x <= std::min(cx + rx, int64_t{Screen::kWidth - 1}); ++x) {
        const double u = static_cast<double>(x - cx) / a;
        const int64_t dy = static_cast<int64_t>(std::nearbyint(b * std::sqrt(std::max(0.0, 1 - u * u))));
        pen.Plot(x, cy + dy);
        pen.Plot(x, cy - dy);
    }
    for (int64_t y = std::max(cy - ry, int64_t{0}); y <= std::min(cy + ry, int64_t{Screen::kHeight - 1}); ++y) {
        const double v = static_cast<double>(y - cy) / b;
        const int64_t dx = static_cast<int64_t>(std::nearbyint(a * std::sqrt(std::max(0.0, 1 - v * v))));
        pen.Plot(cx + dx, y);
        pen.Plot(cx - dx, y);
    }
}

// Midpoint ellipse in two regions, split where the slope passes -1: the
// second region starts where the first one ended.
void PlotMidpointEllipse(const EllipsePen& pen, int64_t cx, int64_t cy, int64_t rx, int64_t ry)
{
    const double a2 = static_cast<double>(rx) * rx, b2 = static_cast<double>(ry) * ry;
    int64_t x = 0, y = ry;
    double d = b2 - a2 * ry + 0.25 * a2;
    while (b2 * x < a2 * y) {
        pen.PlotMirrored(cx, cy, x, y);
        ++x;
        if (d < 0) {
            d += 2 * b2 * x + b2;
        } else {
            --y;
            d += 2 * b2 * x - 2 * a2 * y + b2;
        }
    }
    d = b2 * (x + 0.5) * (x + 0.5) + a2 * (y - 1.0) * (y - 1.0) - a2 * b2;
    while (y >= 0) {
        pen.PlotMirrored(cx, cy, x, y);
        --y;
        if (d > 0) {
            d += a2 - 2 * a2 * y;
        } else {
            ++x;
            d += 2 * b2 * x - 2 * a2 * y + a2;
        }
    }
}

}  // namespace

void Screen::DrawCircle(float cx, float cy, float r, int attribute)
{
    const int64_t px = PixelX(cx), py = PixelY(cy);
    double radius = std::fabs(static_cast<double>(r));
    if (std::isnan(radius)) return;
    if (windowSet_) radius = radius / (static_cast<double>(wx2_) - wx1_) * (kWidth - 1);
    const int64_t rx = RoundCoordinate(radius);
    const int64_t ry = RoundCoordinate(radius * kCircleAspect);
    PlotEllipse(px, py, rx, ry, static_cast<uint8_t>(attribute & 15));
    Changed();
}

void Screen::PlotEllipse(int64_t cx, int64_t cy, int64_t rx, int64_t ry, uint8_t value)
{
    const EllipsePen pen{pages_[active_], value};
    if (rx == 0 || ry == 0)
        PlotFlatEllipse(pen, cx, cy, rx, ry);
    else if (rx > kLargeEllipse || ry > kLargeEllipse)
        PlotLargeEllipse(pen, cx, cy, rx, ry);
    else
        PlotMidpointEllipse(pen, cx, cy, rx, ry);
}
