// The scale cross: axes through the view centre, a tick and a label every
// step, and range rings of one, two, three ... steps. Lengths are world-window
// kilometres, so near the centre they are distances on the ground.

#include "view/distance_scale.h"

#include <cmath>
#include <string>

#include "geometry/fixed_math.h"
#include "screen/attributes.h"
#include "screen/display.h"
#include "screen/number_text.h"
#include "view/globe_scene.h"
#include "view/numeral_font.h"

namespace {

inline constexpr int kAxisAttr = kLightGreyAttr;
inline constexpr int kTickAttr = kWhiteAttr;
inline constexpr uint16_t kAxisPattern = 0xAAAA;
inline constexpr int kLabelSize = 12;
inline constexpr int kLabelRow = 166;     // just above the horizontal axis
inline constexpr int kLabelColumn = 320;  // on the vertical axis
inline constexpr int kLabelRaise = 8;     // pixels above each vertical tick
inline constexpr int kMaxLabelDecimals = 7;

// Decimals shown by the number text of a step below 1 km, so that sums such
// as -R + 3d are written without rounding noise. -1 when the text has no
// decimal point (exponent form), which leaves the values unrounded.
int StepDecimals(double stepKm)
{
    const std::string text = NumberText(static_cast<float>(stepKm));
    const auto point = text.find('.');
    if (point == std::string::npos) return -1;
    int decimals = 0;
    for (auto i = point + 1; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        ++decimals;
    }
    return decimals < kMaxLabelDecimals ? decimals : kMaxLabelDecimals;
}

void DrawAxes(GlobeScene& s, const ScaleSteps& steps)
{
    Screen& screen = s.screen;
    const float reach = steps.reachKm;
    const int halfSteps = steps.steps / 2;

    screen.DrawLine(0, -reach, 0, reach, kAxisAttr, kAxisPattern);
    // Tick half-lengths of about one pixel in world units.
    const int32_t u = Nint(s.view.halfWidth) / 320;
    for (int i = 1; i <= halfSteps; ++i) {
        const auto y = static_cast<float>(i * steps.stepKm);
        screen.DrawLine(static_cast<float>(1 - u), y, static_cast<float>(u + 1), y, kTickAttr);
        screen.DrawLine(static_cast<float>(1 - u), -y, static_cast<float>(u + 1), -y, kTickAttr);
    }

    screen.DrawLine(-reach, 0, reach, 0, kAxisAttr, kAxisPattern);
    const int32_t v = Nint(s.view.halfHeight) / 175 + 1;
    for (int i = 1; i <= halfSteps; ++i) {
        const auto x = static_cast<float>(i * steps.stepKm);
        screen.DrawLine(x, static_cast<float>(1 - v), x, static_cast<float>(v + 1), kTickAttr);
        screen.DrawLine(-x, static_cast<float>(1 - v), -x, static_cast<float>(v + 1), kTickAttr);
    }
}

void DrawRings(GlobeScene& s, const ScaleSteps& steps)
{
    for (int i = 1; i <= steps.steps / 2; ++i) {
        const auto scale = static_cast<float>(i * steps.stepKm / kEarthRadiusKm);
        for (int j = 0; j <= kCircleSteps; ++j) {
            s.screen.SetPixel(s.circleCos[j] * scale, s.circleSin[j] * scale, kGridAttr);
        }
    }
}

void DrawLabels(GlobeScene& s, const ScaleSteps& steps)
{
    Screen& screen = s.screen;
    const float reach = steps.reachKm;
    const int n = steps.steps;

    // Pixel positions of the axis ends, taken while the world window is set.
    const int32_t pxRight = Nint(screen.WorldToPixel(reach, Axis::X));
    const int32_t pxLeft = Nint(screen.WorldToPixel(-reach, Axis::X));
    const int32_t pyTop = Nint(screen.WorldToPixel(reach, Axis::Y));
    const int32_t pyBottom = Nint(screen.WorldToPixel(-reach, Axis::Y));
    const float pxStep = static_cast<float>(pxRight - pxLeft) / static_cast<float>(n);
    const float pyStep = static_cast<float>(pyTop - pyBottom) / static_cast<float>(n);

    screen.ResetWorldWindow();
    const int decimals = steps.stepKm < 1 ? StepDecimals(steps.stepKm) : -1;
    const double unit = decimals >= 0 ? std::pow(10.0, decimals) : 1.0;

    auto labelValue = [&](int i) {
        auto w = static_cast<float>(-reach + i * steps.stepKm);
        if (decimals >= 0) w = static_cast<float>(Nint(unit * w) / unit);
        return w;
    };
    for (int i = 0; i <= n; ++i) {
        int x = Nint(pxLeft + i * pxStep);
        DrawNumerals(screen, kLabelSize, NumberText(labelValue(i)), x, kLabelRow, kTickAttr);
    }
    for (int i = 0; i <= n; ++i) {
        int x = kLabelColumn;
        const int y = Nint(pyBottom + std::floor(i * pyStep) - kLabelRaise);
        DrawNumerals(screen, kLabelSize, NumberText(labelValue(i)), x, y, kTickAttr);
    }
}

}  // namespace

ScaleSteps ChooseScaleSteps(float halfHeightKm)
{
    ScaleSteps steps;
    const float span = 2 * halfHeightKm;
    if (!(span > 0)) return steps;

    const float g = std::log(span) / std::log(10.0f);
    const float e = std::floor(g);
    const float f = g - e;
    const double power = std::pow(10.0, static_cast<double>(e));
    if (f >= 0.66667f) {
        steps.stepKm = power;
    } else if (f >= 0.33333f) {
        steps.stepKm = 0.5 * power;
    } else {
        steps.stepKm = 0.2 * power;
    }
    steps.reachKm = static_cast<float>(std::floor(halfHeightKm / steps.stepKm) * steps.stepKm);
    steps.steps = Nint(2.0 * steps.reachKm / steps.stepKm);
    return steps;
}

void DrawScale(GlobeScene& s)
{
    const ScaleSteps steps = ChooseScaleSteps(s.view.halfHeight);
    if (steps.steps <= 0) return;

    DrawAxes(s, steps);
    DrawRings(s, steps);
    DrawLabels(s, steps);
    s.screen.SetWorldWindow(-s.view.halfWidth, -s.view.halfHeight, s.view.halfWidth, s.view.halfHeight);
}
