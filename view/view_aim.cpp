/*
 * Turns latitudes, longitudes and saved aims into view angles and back. The small functions only
 * convert or set fields of the view; AimView applies a whole aim and refreshes the matrix,
 * meridian table and visible region that depend on it.
 */
#include "view/view_aim.h"

#include "geometry/fixed_math.h"
#include "geometry/lat_lon.h"
#include "view/globe_scene.h"
#include "view/grid.h"

namespace {

float Radians(float degrees) { return static_cast<float>(degrees * kDegToRad); }
float Degrees(float radians) { return static_cast<float>(radians / kDegToRad); }

}  // namespace

ViewAngles AnglesOf(const ViewState& view) { return {view.spinAngle, view.tiltAngle, view.twistAngle}; }

ViewAim AimOf(const ViewState& view) { return {AnglesOf(view), LatLon{view.centreLat, view.centreLon}, std::nullopt}; }

ViewAngles AnglesFacing(float lat, float lon) { return {-Radians(lon), -Radians(lat), 0}; }

// Inverts AnglesFacing, so it holds only at twist 0. A spin of 3 pi / 2 gives -270, which is 90
// east once normalized.
LatLon CentreFacing(const ViewState& view)
{
    return {Degrees(-view.tiltAngle), NormalizeLongitude(Degrees(-view.spinAngle))};
}

// The matrix keeps the old tilt until it is rebuilt.
void FaceLatitude(ViewState& view, float lat)
{
    view.centreLat = lat;
    view.tiltAngle = AnglesFacing(lat, 0).tiltAngle;
}

void FaceLongitude(ViewState& view, float lon)
{
    view.centreLon = lon;
    view.spinAngle = AnglesFacing(0, lon).spinAngle;
}

void AimView(GlobeScene& s, const ViewAim& aim)
{
    ViewState& v = s.view;
    v.spinAngle = aim.angles.spinAngle;
    v.tiltAngle = aim.angles.tiltAngle;
    v.twistAngle = aim.angles.twistAngle;
    // The matrix first: it brings the spin into 0 .. 2 pi, and the meridian
    // table is built from that spin.
    BuildViewMatrix(v, s.matrix);
    BuildMeridianTable(s);
    // Without a given centre, the surface point nearest the viewer is turned back through the new
    // matrix, which works at any twist.
    const LatLon centre =
        aim.centre ? *aim.centre : GlobePointToLatLon(ToGlobe(s.matrix, ViewPoint{kEarthRadiusKm, 0, 0}));
    v.centreLat = centre.lat;
    v.centreLon = centre.lon;
    if (aim.magnification) {
        v.magnification = *aim.magnification;
        SetMagnification(s, v.magnification);
    }
    EstimateVisibleRegion(s);
}
