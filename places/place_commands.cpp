/*
 * Connects the menu to the index browser, the name search and the distance chooser, reducing a
 * browsed or found place to a yes or no.
 */
#include "places/place_commands.h"

#include "places/distance.h"
#include "places/index_browser.h"
#include "places/place_search.h"
#include "shell/program_state.h"

bool BrowseIndexAndCentre(ProgramState& s)
{
    const auto browsed = BrowseIndex(s);
    if (!browsed) return false;
    CentreViewOn(s, browsed->target.point);
    return true;
}

bool FindPlaceAndCentre(ProgramState& s) { return FindPlaceByName(s, SearchMode::View).has_value(); }

void ChooseDistancePlace(ProgramState& s, int source)
{
    // Checked before the cast, so no number outside 1 to 3 becomes a PlaceSource.
    if (source < 1 || source > 3) return;
    ChoosePlaceFor(s, static_cast<PlaceSource>(source));
}
