#pragma once
// Where the view looks and how near: the one step that changes the view and
// rebuilds everything that follows from it, the matrix, the meridian table,
// the centre, the fields of the magnification and the visible region.

#include <optional>

#include "geometry/lat_lon.h"
#include "view/pointer_geometry.h"
#include "view/view_geometry.h"

struct GlobeScene;

struct ViewAim {
    ViewAngles angles;
    // The point in the middle, degrees; without it, the point the angles
    // put there.
    std::optional<LatLon> centre = std::nullopt;
    // The magnification to set, clamped to the map's limit; without it the
    // one set stays, and so does the grid spacing it chose.
    std::optional<float> magnification = std::nullopt;
};

// The view as it stands: its angles, and its centre, the magnification kept.
ViewAngles AnglesOf(const ViewState& view);
ViewAim AimOf(const ViewState& view);

// The angles that put a point in the middle, north up, and the centre such
// angles face: the one conversion between the centre and the angles.
ViewAngles AnglesFacing(float lat, float lon);
LatLon CentreFacing(const ViewState& view);

// A centre latitude or longitude typed in: the angles face it from the next
// AimView on.
void FaceLatitude(ViewState& view, float lat);
void FaceLongitude(ViewState& view, float lon);

void AimView(GlobeScene& s, const ViewAim& aim);
