#pragma once
// A graphics screen on the scripted backend with a map store and a scene,
// the circle table built and the view set through SetMagnification, plus
// small helpers to make map lines from latitudes and longitudes and to look
// at pixels.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "geometry/fixed_math.h"
#include "mapdata/map_store.h"
#include "screen/display.h"
#include "tests/screen/fake_backend.h"
#include "view/globe_scene.h"
#include "view/key_stop.h"
#include "view/view_geometry.h"

namespace view_test {

using LatLonDeg = std::pair<float, float>;

class ViewTest : public ::testing::Test {
protected:
    ViewTest() : screen(backend), s(screen, store)
    {
        screen.SetScreenMode(ScreenMode::Graphics);
        for (int j = 0; j <= kCircleSteps; ++j) {
            s.circleCos[j] = static_cast<int16_t>(Nint(6378 * std::cos(2 * j * kDegToRad)));
            s.circleSin[j] = static_cast<int16_t>(Nint(6378 * std::sin(2 * j * kDegToRad)));
        }
        s.gridAuto = false;
        backend.idlePollLimit = 1 << 30;
        Look(0, 0, 1);
    }

    // Centre the view on (lat, lon) at a magnification, as the place
    // commands do.
    void Look(float lat, float lon, float magnification, float twistDeg = 0)
    {
        s.view.spinAngle = static_cast<float>(-lon * kDegToRad);
        s.view.tiltAngle = static_cast<float>(-lat * kDegToRad);
        s.view.twistAngle = static_cast<float>(twistDeg * kDegToRad);
        s.view.magnification = magnification;
        SetMagnification(s, s.view.magnification);
        BuildViewMatrix(s.view, s.matrix);
        const LatLon c = GlobePointToLatLon(ToGlobe(s.matrix, ViewPoint{6378, 0, 0}));
        s.view.centreLat = c.lat;
        s.view.centreLon = c.lon;
    }

    static void AddSegment(PolylineSet& set, std::initializer_list<LatLonDeg> points)
    {
        set.segmentLength.push_back(static_cast<int16_t>(points.size()));
        for (const LatLonDeg& p : points) set.points.push_back(LatLonToGlobePoint(p.first, p.second));
        ++set.segmentCount;
    }

    int CountAttr(int attribute) const
    {
        int n = 0;
        for (uint8_t a : screen.PagePixels(screen.ActivePage())) n += a == attribute;
        return n;
    }

    // The attribute at a globe point's projection.
    int AttrAt(float lat, float lon) const
    {
        const ViewPoint v = ToView(s.matrix, LatLonToGlobePoint(lat, lon));
        return screen.ReadPixel(v.screenX, v.screenY);
    }

    // True when a pixel of `attribute` lies within `radius` pixels of the
    // projection of (lat, lon) (dotted lines leave every second pixel).
    bool AttrNear(float lat, float lon, int attribute, int radius = 2) const
    {
        const ViewPoint v = ToView(s.matrix, LatLonToGlobePoint(lat, lon));
        const int px = static_cast<int>(std::lround(screen.WorldToPixel(v.screenX, Axis::X)));
        const int py = static_cast<int>(std::lround(screen.WorldToPixel(v.screenY, Axis::Y)));
        const auto& page = screen.PagePixels(screen.ActivePage());
        for (int y = py - radius; y <= py + radius; ++y) {
            for (int x = px - radius; x <= px + radius; ++x) {
                if (x < 0 || y < 0 || x >= Screen::kWidth || y >= Screen::kHeight) continue;
                if (page[static_cast<size_t>(y * Screen::kWidth + x)] == attribute) return true;
            }
        }
        return false;
    }

    std::string TextAt(int row, int column, int length) const
    {
        const auto& rows = screen.PageText(screen.ActivePage());
        std::string out;
        for (int c = column; c < column + length; ++c) {
            out.push_back(static_cast<char>(rows[static_cast<size_t>(row - 1)][static_cast<size_t>(c - 1)]));
        }
        return out;
    }

    FakeBackend backend;
    Screen screen;
    MapStore store;
    GlobeScene s;
    KeyStop stop;
};

}  // namespace view_test
