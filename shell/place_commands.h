#pragma once
// The place commands as the menu runs them: places/ finds a place and says
// which, the shell centres the view on it or draws the menu again. Each
// command returns true when the menu is to be left (the view was centred on
// a place, MotionState::RedrawPending), false to stay in the menu.

#include <optional>

#include "geometry/globe_point.h"
#include "places/index_browser.h"
#include "places/place_prompt.h"

struct ProgramState;

// A place prompt on the program's screen, name codes and edit field; what
// it hands back is taken by TakeLastKey.
PlacePrompt PromptOf(ProgramState& s);
void TakeLastKey(ProgramState& s, const PlacePrompt& prompt);

// Centres the view on `point`, north up, at the current magnification,
// and asks for the detailed map on the main loop's next pass.
void CentreViewOn(ProgramState& s, GlobePoint point);

// The index browser on the cleared visible page. On acceptance of an entry
// whose magnification is not 0 the view magnification becomes it, clamped
// to the map's limit.
std::optional<BrowsedPlace> ChooseFromIndex(ProgramState& s);

// The browser as the menu runs it: keeps the shown picture on the other
// page, browses, then brings back the picture, the background colour and
// the grid colour whichever way the browser was left.
std::optional<BrowsedPlace> BrowseIndex(ProgramState& s);

// Find menu: Index (the index browser) and Enter (the name search, view
// mode, which sets the place's magnification first); the menu bar is drawn
// again when nothing was chosen.
bool BrowseIndexAndCentre(ProgramState& s);
bool FindPlaceAndCentre(ProgramState& s);

// Distance place menu (146): choose place s.distancePlaceNumber by
// 1 Index, 2 Enter (name search, pick mode) or 3 Coordinates; stores it and
// shows the distance on the title row when both places are named. The
// caller then draws the distance menu with that place's item.
void ChooseDistancePlace(ProgramState& s, int source);
