#pragma once
// The place commands as the menu runs them. Each returns true when the menu
// is to be left (the view was centred on a place, motionState 3), false to
// stay in the menu.

struct ProgramState;

// Find menu: Index (the index browser) and Enter (the name search), view mode.
bool BrowseIndexAndCentre(ProgramState& s);
bool FindPlaceAndCentre(ProgramState& s);

// Distance place menu (146): choose place s.distancePlaceNumber by
// 1 Index, 2 Enter (name search, pick mode) or 3 Coordinates; stores it and
// shows the distance on the title row when both places are named. The
// caller then draws the distance menu with that place's item.
void ChooseDistancePlace(ProgramState& s, int source);
