/*
 * Joins the place searches to the view: a chosen place supplies a point, and CentreViewOn turns it
 * into angles, matrix and a pending redraw.
 */
#include "shell/place_commands.h"

#include "places/distance.h"
#include "places/index_browser.h"
#include "places/place_search.h"
#include "screen/keys.h"
#include "shell/main_loop.h"
#include "shell/menu.h"
#include "shell/program_state.h"
#include "view/fixed_math.h"
#include "view/grid.h"
#include "view/view_geometry.h"

void CentreViewOn(ProgramState& s, GlobePoint point)
{
    const LatLon ll = GlobePointToLatLon(point);
    s.view.centreLat = ll.lat;
    s.view.centreLon = ll.lon;
    // The globe turns opposite to the place's coordinates: 90 W is longitude -90 and gives a spin
    // of +90 degrees, in radians.
    s.view.spinAngle = static_cast<float>(-ll.lon * kDegToRad);
    s.view.tiltAngle = static_cast<float>(-ll.lat * kDegToRad);
    s.view.twistAngle = 0;
    // The matrix is built from the angles, so they must be set first.
    BuildViewMatrix(s.view, s.matrix);
    BuildMeridianTable(s);
    EstimateVisibleRegion(s);
    s.motionState = MotionState::RedrawPending;
    s.lastKey = KeyEnter;
    s.lastKeyCode = KeyCode(KeyEnter);
}

bool BrowseIndexAndCentre(ProgramState& s)
{
    if (IndexMissing(s)) {
        DrawMenu(s);
        return false;
    }
    const auto browsed = BrowseIndex(s);
    if (!browsed) return false;
    CentreViewOn(s, browsed->target.point);
    return true;
}

bool FindPlaceAndCentre(ProgramState& s)
{
    const auto found = FindPlaceByName(s, SearchMode::View);
    if (!found) {
        DrawMenu(s);
        return false;
    }
    // Magnification and scale come first, so that CentreViewOn estimates the visible region at the
    // new scale.
    s.view.magnification = found->target.magnification;
    Rescale(s);
    CentreViewOn(s, found->target.point);
    return true;
}

void ChooseDistancePlace(ProgramState& s, int source)
{
    // Keeps the cast below within the three sources; other numbers change nothing.
    if (source < 1 || source > 3) return;
    ChoosePlaceFor(s, static_cast<PlaceSource>(source));
}
