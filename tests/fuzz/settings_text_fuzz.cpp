// libFuzzer target of the settings reader: whatever the bytes, the values
// come out in their ranges and a save of them reads back unchanged.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "settings/settings_text.h"

namespace {

void Check(bool promise)
{
    if (!promise) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Settings s = ParseSettingsText(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const int v : {s.rotateSetting, s.scaleOn, s.gridOn, s.gridAuto, s.gridLabelsOn, s.starsOn})
        Check(v == 0 || v == 1);
    for (const int colour : s.classColour) Check(colour >= 0 && colour <= 63);
    Check(s.rotateIncrement > 0 && s.rotateIncrement < 360);
    Check(s.latSpacing >= kMinGridSpacingDeg && s.latSpacing < 180);
    Check(s.lonSpacing >= kMinGridSpacingDeg && std::isfinite(s.lonSpacing));
    Check(s.magnification >= 0.05f && s.magnification <= 1000);
    for (const float a : {s.spinAngle, s.twistAngle, s.tiltAngle}) Check(std::fabs(a) < 6.3f);
    Check(!s.mapFileName.empty());
    const std::string saved = SettingsText(s);
    Check(SettingsText(ParseSettingsText(saved)) == saved);
    return 0;
}
