// The points of a great-circle route: from end to end, on the circle, at
// most half a degree apart, and a defined way round for opposite places.

#include "view/route_line.h"

#include <gtest/gtest.h>

#include <cmath>

#include "view/view_geometry.h"

namespace {

double AngleDeg(GlobePoint a, GlobePoint b)
{
    const double dot = static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y + static_cast<double>(a.z) * b.z;
    const double la = std::hypot(a.x, a.y, a.z), lb = std::hypot(b.x, b.y, b.z);
    return std::acos(std::clamp(dot / (la * lb), -1.0, 1.0)) * 180 / M_PI;
}

TEST(RoutePoints, FollowTheShorterArcFromEndToEnd)
{
    const GreatCircleRoute routes[] = {
        {48.85f, 2.35f, 35.68f, 139.69f},  // Paris to Tokyo, over Siberia
        {10, -170, 20, 170},               // across the 180th meridian
        {-33.9f, 18.4f, -33.9f, 151.2f},   // Cape Town to Sydney, towards the pole
        {0, 0, 0, 0.1f},                   // shorter than one step
    };
    for (const GreatCircleRoute& r : routes) {
        const std::vector<GlobePoint> points = RoutePoints(r);
        ASSERT_GE(points.size(), 2u);
        const GlobePoint from = LatLonToGlobePoint(r.fromLat, r.fromLon);
        const GlobePoint to = LatLonToGlobePoint(r.toLat, r.toLon);
        EXPECT_LT(AngleDeg(points.front(), from), 0.02);
        EXPECT_LT(AngleDeg(points.back(), to), 0.02);
        double length = 0;
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            const double step = AngleDeg(points[i], points[i + 1]);
            EXPECT_LE(step, 0.51);
            length += step;
            // On the circle: the angle to both ends adds up to the arc.
            EXPECT_NEAR(AngleDeg(from, points[i]) + AngleDeg(points[i], to), AngleDeg(from, to), 0.05);
        }
        EXPECT_NEAR(length, AngleDeg(from, to), 0.05);
    }
}

TEST(RoutePoints, OppositePlacesGoOverTheNearerPole)
{
    for (const auto& [fromLat, pole] : {std::pair{0.0f, 1}, {30.0f, 1}, {-30.0f, -1}}) {
        const std::vector<GlobePoint> points = RoutePoints({fromLat, 20, -fromLat, -160});
        ASSERT_GT(points.size(), 300u);
        EXPECT_NEAR(AngleDeg(points.front(), points.back()), 180, 0.02);
        int16_t highest = 0;
        for (const GlobePoint& p : points) highest = std::max<int16_t>(highest, static_cast<int16_t>(pole * p.z));
        EXPECT_GT(highest, 6370) << fromLat;
    }
    // Equal places: both ends on the place.
    const std::vector<GlobePoint> same = RoutePoints({12, 34, 12, 34});
    ASSERT_EQ(same.size(), 2u);
    EXPECT_EQ(same.front(), same.back());
}

}  // namespace
