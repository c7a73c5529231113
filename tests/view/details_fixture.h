#pragma once
// A graphics screen on a silent backend, a map store and a scene, with
// the view set up directly from a magnification and a centre, so that the
// drawing steps can be tested without the shell.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "geometry/fixed_math.h"
#include "mapdata/map_store.h"
#include "screen/display.h"
#include "screen/headless/png_writer.h"
#include "tests/screen/fake_backend.h"
#include "view/globe_scene.h"
#include "view/numeral_font.h"
#include "view/view_geometry.h"

namespace details_test {

inline constexpr float kDefaultAspect = 1.3175676f;

class DetailsTest : public ::testing::Test {
protected:
    DetailsTest() : screen(backend), s(screen, store)
    {
        screen.SetScreenMode(ScreenMode::Graphics);
        for (int j = 0; j <= kCircleSteps; ++j) {
            s.circleCos[j] = static_cast<int16_t>(Nint(6378 * std::cos(2 * j * kDegToRad)));
            s.circleSin[j] = static_cast<int16_t>(Nint(6378 * std::sin(2 * j * kDegToRad)));
        }
        SetView(1);
        Centre(0, 0);
    }

    // The window and depth thresholds of a magnification, as the view sets them.
    void SetView(float magnification, float aspect = kDefaultAspect)
    {
        ViewState& v = s.view;
        v.magnification = magnification;
        v.aspect = aspect;
        v.invMagnification = 1 / magnification;
        v.halfHeight = v.invMagnification * 6378;
        v.halfWidth = v.halfHeight * aspect;
        v.halfDiagonal = std::sqrt(v.halfWidth * v.halfWidth + v.halfHeight * v.halfHeight);
        if (v.halfDiagonal >= 6378) {
            v.limbDepth = 500;
            v.labelSize = 9;
        } else {
            v.limbDepth = static_cast<int16_t>(Nint(std::sqrt(40678884.0 - double(v.halfDiagonal) * v.halfDiagonal)));
            v.labelSize = 12;
        }
        screen.SetWorldWindow(-v.halfWidth, -v.halfHeight, v.halfWidth, v.halfHeight);
    }

    void Centre(float latDeg, float lonDeg, float twistDeg = 0)
    {
        s.view.spinAngle = static_cast<float>(-lonDeg * kDegToRad);
        s.view.tiltAngle = static_cast<float>(-latDeg * kDegToRad);
        s.view.twistAngle = static_cast<float>(twistDeg * kDegToRad);
        s.view.centreLat = latDeg;
        s.view.centreLon = lonDeg;
        BuildViewMatrix(s.view, s.matrix);
    }

    const Screen::Surface& Page() const { return screen.PagePixels(screen.ActivePage()); }
    int Pixel(int x, int y) const { return Page()[y * Screen::kWidth + x]; }
    int CountAttr(int attr) const
    {
        int n = 0;
        for (uint8_t p : Page()) n += p == attr;
        return n;
    }
    // The pixel that a world point lands on under the current window.
    int WorldPixel(float x, float y) const { return screen.ReadPixel(x, y); }

    // Whether `text` in the numeral font, colour `attr`, is on the page with
    // its pen within `tolerance` pixels of (x, y). Only the strokes are
    // compared, so other drawing around the label does not matter.
    bool HasLabel(int size, const std::string& text, int attr, int x, int y, int tolerance = 1) const
    {
        FakeBackend scratchBackend;
        Screen scratch(scratchBackend);
        scratch.SetScreenMode(ScreenMode::Graphics);
        int pen = 20;
        DrawNumerals(scratch, size, text, pen, 20, 15);
        const Screen::Surface& strokes = scratch.PagePixels(scratch.ActivePage());
        for (int oy = -tolerance; oy <= tolerance; ++oy) {
            for (int ox = -tolerance; ox <= tolerance; ++ox) {
                bool all = true;
                for (int sy = 0; sy < 60 && all; ++sy) {
                    for (int sx = 0; sx < 200 && all; ++sx) {
                        if (strokes[sy * Screen::kWidth + sx] == 0) continue;
                        const int px = x + ox + sx - 20, py = y + oy + sy - 20;
                        all =
                            px >= 0 && px < Screen::kWidth && py >= 0 && py < Screen::kHeight && Pixel(px, py) == attr;
                    }
                }
                if (all) return true;
            }
        }
        return false;
    }

    // Writes the active page as a PNG picture when KESTRAN_PICTURE_DIR names
    // a directory; a person looks at these, no test reads them back.
    void SavePicture(const std::string& name) const
    {
        const char* dir = std::getenv("KESTRAN_PICTURE_DIR");
        if (dir == nullptr) return;
        WritePng(std::string(dir) + "/" + name + ".png", Page(), screen.CurrentPalette());
    }

    FakeBackend backend;
    Screen screen;
    MapStore store;
    GlobeScene s;
};

}  // namespace details_test
