// Latitude labels sit on the central and the opposite meridian, longitude
// labels on the parallel through the view centre. Both are computed in the
// spun frame, whose x axis already points at the central meridian, so only
// the twist and tilt are applied per label.

#include "view/grid_labels.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "geometry/fixed_math.h"
#include "screen/attributes.h"
#include "screen/display.h"
#include "screen/number_text.h"
#include "view/globe_scene.h"
#include "view/numeral_font.h"
#include "view/view_geometry.h"

namespace {

// Anchors up to this far behind the limb still get their label, so labels
// at the globe's edge are not lost to rounding.
inline constexpr int kLabelDepthMargin = -50;
inline constexpr float kMaxLatitudeLabel = 85;
inline constexpr float kMaxLongitudeLabel = 180;

inline constexpr int kLatitudeAttr = kYellowAttr;
inline constexpr float kLatitudeDx = 15, kLatitudeDy = 6;
inline constexpr int kLongitudeAttr = kWhiteAttr;
inline constexpr float kLongitudeDx = 10, kLongitudeDy = 3;

// sine and cosine (x 4096) of about 76.6 degrees: the longitude labels keep
// at least 13.4 degrees from a pole, where the meridians crowd together.
inline constexpr int32_t kPolarSine = 3984;
inline constexpr int32_t kPolarCosine = 952;

void LatitudeLabelPair(GlobeScene& s, float latDeg, int labelSize)
{
    const int32_t z = Nint(std::sin(latDeg * kDegToRad) * kEarthRadiusKm);
    const int32_t a = Nint(std::sqrt(static_cast<double>(kEarthRadiusSquared - z * z)));
    const std::string text = NumberText(latDeg);
    const auto z16 = static_cast<int16_t>(z);
    PlaceLabel(s, static_cast<int16_t>(a), 0, z16, text, kLatitudeDx, kLatitudeDy, kLatitudeAttr, labelSize);
    PlaceLabel(s, static_cast<int16_t>(-a), 0, z16, text, kLatitudeDx, kLatitudeDy, kLatitudeAttr, labelSize);
}

void DrawLatitudeLabels(GlobeScene& s, float latSpacing, int labelSize)
{
    for (float lat = 0; lat <= kMaxLatitudeLabel; lat += latSpacing) {
        LatitudeLabelPair(s, lat, labelSize);
        LatitudeLabelPair(s, -lat, labelSize);
    }
}

void LongitudeLabel(GlobeScene& s, float lonDeg, int32_t r, int32_t z, int labelSize)
{
    const double beta = lonDeg * kDegToRad + s.view.spinAngle;
    const int32_t x = Nint(r * std::cos(beta)) / kMatrixScale;
    const int32_t y = Nint(r * std::sin(beta)) / kMatrixScale;
    PlaceLabel(s, static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(z), NumberText(lonDeg),
               kLongitudeDx, kLongitudeDy, kLongitudeAttr, labelSize);
}

void DrawLongitudeLabels(GlobeScene& s, float lonSpacing, int labelSize)
{
    int32_t u = s.matrix.sinTilt;
    int32_t w = std::abs(s.matrix.cosTilt);
    if (std::abs(u) > kPolarSine) {
        u = u < 0 ? -kPolarSine : kPolarSine;
        w = kPolarCosine;
    }
    const int32_t z = (-u * kEarthRadiusKm) / kMatrixScale;
    const int32_t r = w * kEarthRadiusKm;
    for (float lon = 0; lon <= kMaxLongitudeLabel; lon += lonSpacing) {
        LongitudeLabel(s, lon, r, z, labelSize);
    }
    for (float lon = lonSpacing; lon <= kMaxLongitudeLabel; lon += lonSpacing) {
        LongitudeLabel(s, -lon, r, z, labelSize);
    }
}

void SetViewWindow(GlobeScene& s)
{
    s.screen.SetWorldWindow(-s.view.halfWidth, -s.view.halfHeight, s.view.halfWidth, s.view.halfHeight);
}

}  // namespace

void PlaceLabel(GlobeScene& s, int16_t x, int16_t y, int16_t z, std::string_view text, float dx, float dy, int colour,
                int labelSize)
{
    const ViewPoint v = ToViewSpun(s.matrix, x, y, z);
    if (v.depth <= kLabelDepthMargin) return;
    Screen& screen = s.screen;
    int px = Nint(screen.WorldToPixel(v.screenX, Axis::X) - dx);
    const int py = Nint(screen.WorldToPixel(v.screenY, Axis::Y) - dy);
    screen.ResetWorldWindow();
    DrawNumerals(screen, labelSize, text, px, py, colour);
    SetViewWindow(s);
}

void DrawGridLabels(GlobeScene& s, float latSpacing, float lonSpacing, int labelSize)
{
    // A spacing that is not positive would never reach the limit.
    if (latSpacing > 0) DrawLatitudeLabels(s, latSpacing, labelSize);
    if (lonSpacing > 0) DrawLongitudeLabels(s, lonSpacing, labelSize);
    SetViewWindow(s);
}
