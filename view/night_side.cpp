// The night side is found row by row rather than pixel by pixel. In units
// of the Earth's radius, a pixel at world (u, v) on the visible hemisphere
// shows the globe point of depth d = sqrt(1 - u^2 - v^2), and the sine of
// the Sun's altitude there is f(u) = a d + b u + c v, with (a, b, c) the
// Sun's direction in view axes. Along a row f changes sign only at the
// roots of the squared equation, at the limb u = +-rho, or (off the disc,
// where d is 0) at u = -c v / b. Between those breakpoints a row is all day
// or all night, so one test per stretch decides its pixels, and the whole
// pass costs a few square roots per row.

#include "view/night_side.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "geometry/fixed_math.h"
#include "screen/display.h"
#include "screen/display_colours.h"
#include "view/class_attributes.h"

namespace {

struct SunInView {
    double depth, x, y;  // a, b, c above
};

SunInView ToViewAxes(const ViewMatrix& m, SunDirection sun)
{
    auto row = [&](int32_t p, int32_t q, int32_t r) { return (p * sun.x + q * sun.y + r * sun.z) / kMatrixScale; };
    return {row(m.m11, m.m12, m.m13), row(m.m21, m.m22, m.m23), row(m.m31, m.m32, m.m33)};
}

// Whether the Sun is below the horizon at (u, v).
bool Night(const SunInView& sun, double u, double v)
{
    const double d = std::sqrt(std::max(0.0, 1 - u * u - v * v));
    return sun.depth * d + sun.x * u + sun.y * v < 0;
}

// Places along a row where the altitude sine may change sign; the
// stretches between them are tested one by one.
struct Breakpoints {
    std::array<double, 5> at{};
    int count = 0;

    // Kept in order as they come.
    void Add(double u)
    {
        size_t i = static_cast<size_t>(count++);
        for (; i > 0 && at[i - 1] > u; --i) at[i] = at[i - 1];
        at[i] = u;
    }

    // The roots of (a^2 + b^2) u^2 - 2 h b u + h^2 - a^2 rho^2 = 0, the
    // square of a d = h - b u with h = -c v, and the off-disc crossing.
    void AddCrossings(const SunInView& sun, double v)
    {
        const double h = -sun.y * v;
        if (sun.x != 0) Add(h / sun.x);
        const double rhoSquared = 1 - v * v;
        const double ab = sun.depth * sun.depth + sun.x * sun.x;
        const double spreadSquared = rhoSquared * ab - h * h;
        if (rhoSquared <= 0 || ab == 0 || spreadSquared <= 0) return;
        const double spread = std::fabs(sun.depth) * std::sqrt(spreadSquared);
        Add((h * sun.x - spread) / ab);
        Add((h * sun.x + spread) / ab);
    }
};

// Pixel columns of the world window, in units of the Earth's radius.
struct Columns {
    double u0, du;  // u of column 0, and per column

    double U(int column) const { return u0 + du * column; }
    // The first column whose u is at least `u`, within 0 .. kWidth.
    int FirstAtOrAfter(double u) const
    {
        const double column = std::ceil((u - u0) / du);
        return static_cast<int>(std::clamp(column, 0.0, static_cast<double>(Screen::kWidth)));
    }
};

void RewriteRow(std::span<uint8_t, Screen::kWidth> row, double v, const SunInView& sun, const Columns& columns,
                const NightAttributes& night)
{
    Breakpoints stops;
    const double rhoSquared = 1 - v * v;
    if (rhoSquared > 0) {
        stops.Add(-std::sqrt(rhoSquared));
        stops.Add(std::sqrt(rhoSquared));
    }
    stops.AddCrossings(sun, v);

    int from = 0;
    for (int i = 0; i <= stops.count; ++i) {
        const int to = i < stops.count ? columns.FirstAtOrAfter(stops.at[static_cast<size_t>(i)]) : Screen::kWidth;
        if (to <= from) continue;
        if (Night(sun, columns.U((from + to - 1) / 2), v))
            for (int x = from; x < to; ++x) row[static_cast<size_t>(x)] = night[row[static_cast<size_t>(x)]];
        from = to;
    }
}

}  // namespace

void DrawNightSide(Screen& screen, const ViewMatrix& matrix, SunDirection sun, const NightAttributes& night)
{
    if (!screen.WorldWindowSet()) return;
    const SunInView inView = ToViewAxes(matrix, sun);
    constexpr double kRadius = kEarthRadiusKm;
    const double x0 = screen.PixelToWorld(0, Axis::X), x1 = screen.PixelToWorld(1, Axis::X);
    const Columns columns{x0 / kRadius, (x1 - x0) / kRadius};
    screen.RewriteRows([&](int y, std::span<uint8_t, Screen::kWidth> row) {
        const double v = screen.PixelToWorld(static_cast<float>(y), Axis::Y) / kRadius;
        RewriteRow(row, v, inView, columns, night);
    });
}

void SetNightColours(Screen& screen, bool nightShown)
{
    const Screen::Palette& palette = screen.CurrentPalette();
    screen.SetPaletteEntry(kNightLandAttr, DarkerColour(palette[kLandAttr]));
    screen.SetPaletteEntry(kNightWaterAttr, nightShown ? DarkerColour(palette[kWaterAttr]) : kBandTintColour);
}

int DarkerColour(int colour)
{
    // Bits 0..2 are the two-thirds parts of blue, green and red, bits 3..5
    // the one-third parts: each channel's level 0..3 is two times the first
    // plus the second.
    int darker = 0;
    for (int channel = 0; channel < 3; ++channel) {
        const int level = 2 * ((colour >> channel) & 1) + ((colour >> (channel + 3)) & 1);
        const int dim = std::max(0, level - 1);
        darker |= ((dim >> 1) << channel) | ((dim & 1) << (channel + 3));
    }
    return darker == 0 && (colour & 63) != 0 ? kDarkGreyColour : darker;
}
