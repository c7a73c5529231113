/*
 * Runs the place commands of the menu by pairing a search or the index browser with a change of
 * the program state. Questions to the user go through a temporary prompt built on the state's
 * screen and edit text, and the last key pressed is copied back afterwards. Commands that centre
 * the view also mark the place and leave the redraw to the main loop. The distance command instead
 * passes its result through workLat and workLon, stores it as one of two places, and sets the
 * route once both have names.
 */
#include "shell/place_commands.h"

#include <string>
#include <utility>

#include "geometry/fixed_math.h"
#include "places/distance.h"
#include "places/place_names.h"
#include "places/place_search.h"
#include "screen/key_services.h"
#include "screen/keys.h"
#include "screen/line_editor.h"
#include "screen/number_text.h"
#include "shell/main_loop.h"
#include "shell/menu.h"
#include "shell/program_state.h"
#include "view/grid.h"
#include "view/view_aim.h"
#include "view/view_geometry.h"

namespace {

// A place question asked on its own prompt.
template <typename Ask>
auto Asked(ProgramState& s, Ask ask)
{
    // The prompt lives only for this call, so its last key has to be copied into the state before
    // the answer is returned.
    PlacePrompt prompt = PromptOf(s);
    auto answer = ask(prompt);
    TakeLastKey(s, prompt);
    return answer;
}

bool IndexIsMissing(ProgramState& s)
{
    return Asked(s, [](PlacePrompt& prompt) { return IndexMissing(prompt); });
}

// One prompt of the coordinate entry; the exit code is not looked at, so a
// cancelled edit reads as an empty text.
void Prompt(ProgramState& s, const char* text, std::string initial, const char* allowed)
{
    s.editText = std::move(initial);
    StatusPrompt(s.screen, text, s.editText, allowed, 0, kEditWidth);
}

std::string ByCoordinates(ProgramState& s, int number)
{
    Prompt(s, "Enter Latitude (deg):", NumberText(s.workLat), kSignedNumber);
    const float lat = NumberValue(s.editText);
    // A latitude outside -90..90 is dropped and the earlier one stays: typing 95 over 30 keeps 30.
    if (lat >= -90 && lat <= 90) s.workLat = lat;
    Prompt(s, "Enter Longitude (deg):", NumberText(s.workLon), kSignedNumber);
    s.workLon = NumberValue(s.editText);
    Prompt(s, "Enter Name of Place:", "Place" + NumberText(static_cast<float>(number)), kPlaceNameChars);
    return s.editText;
}

// Chooses place `number` into s.workLat / s.workLon and returns its name.
std::string ChoosePlace(ProgramState& s, PlaceSource source, const DistancePlace& place, int number)
{
    switch (source) {
    case PlaceSource::Index: {
        const auto browsed = BrowseIndex(s);
        // The magnification set on acceptance also set the world window;
        // the menu and its prompts work in pixels.
        s.screen.ResetWorldWindow();
        // The empty name tells the caller that no place was chosen; workLat and workLon keep their
        // earlier values.
        if (!browsed) return {};
        const LatLon ll = GlobePointToLatLon(browsed->target.point);
        s.workLat = ll.lat;
        s.workLon = ll.lon;
        return browsed->place.name;
    }
    case PlaceSource::Name: {
        const auto found =
            Asked(s, [&](PlacePrompt& prompt) { return FindPlaceByName(prompt, SearchMode::Pick, place.name); });
        // When the search finds nothing, the stored place is handed back, so the caller can store
        // the result without checking and the place stays as it was.
        s.workLat = found ? found->lat : place.lat;
        s.workLon = found ? found->lon : place.lon;
        return found ? found->name : place.name;
    }
    case PlaceSource::Coordinates:
        return ByCoordinates(s, number);
    }
    return {};
}

}  // namespace

PlacePrompt PromptOf(ProgramState& s) { return PlacePrompt{s.screen, s.nameCodes, s.editText}; }

void TakeLastKey(ProgramState& s, const PlacePrompt& prompt)
{
    // A prompt that ended without a key leaves the earlier lastKey in place.
    if (prompt.lastPress.key.empty()) return;
    s.lastKey = prompt.lastPress.key;
}

void CentreViewOn(ProgramState& s, GlobePoint point)
{
    const LatLon ll = GlobePointToLatLon(point);
    AimView(s.scene, ViewAim{AnglesFacing(ll.lat, ll.lon), ll});
    RequestDetailedRedraw(s);
}

std::optional<BrowsedPlace> ChooseFromIndex(ProgramState& s)
{
    const BrowserLook look{s.store.map.featureLevels, s.bandTint, kGridAttr};
    auto accepted = Asked(s, [&](PlacePrompt& prompt) { return IndexBrowser(prompt, look); });
    if (accepted && accepted->target.magnification != 0) {
        ClearRow(s.screen, kMenuRow, 1);
        s.screen.PrintText(" ... just a moment");
        // Starting from the aim of the current view means that only the magnification differs when
        // it is applied.
        ViewAim aim = AimOf(s.scene.view);
        aim.magnification = accepted->target.magnification;
        AimView(s.scene, aim);
    }
    return accepted;
}

std::optional<BrowsedPlace> BrowseIndex(ProgramState& s)
{
    // Checked before the pages are touched, so a missing index leaves the picture as it is.
    if (IndexIsMissing(s)) return std::nullopt;
    Screen& screen = s.screen;
    const int shown = s.scene.pages.visible;
    // The two pages are numbered 0 and 1, so this gives the one not shown. The copy has to come
    // before ClearScreen, or there would be no picture to bring back.
    const int other = 1 - shown;
    screen.CopyPage(shown, other);
    screen.ClearScreen();
    std::optional<BrowsedPlace> result = ChooseFromIndex(s);
    screen.SetTextColor(screen.TextForeground(), s.classColour[8]);
    // The browser was given kGridAttr to draw with, so its palette entry is set again from class
    // 7, the grid's colour.
    screen.SetPaletteEntry(kGridAttr, s.classColour[7]);
    screen.CopyPage(other, shown);
    return result;
}

bool BrowseIndexAndCentre(ProgramState& s)
{
    // BrowseIndex returns nothing both for a missing index and for a cancelled browse. Testing
    // here separates them: the first draws the menu again, while after the second BrowseIndex has
    // already copied the shown page back.
    if (IndexIsMissing(s)) {
        DrawMenu(s);
        return false;
    }
    const auto browsed = BrowseIndex(s);
    if (!browsed) return false;
    CentreViewOn(s, browsed->target.point);
    s.scene.markedPlace = MarkedPlace{browsed->target.point, ShownName(browsed->place.name)};
    return true;
}

bool FindPlaceAndCentre(ProgramState& s)
{
    const auto found = Asked(s, [](PlacePrompt& prompt) { return FindPlaceByName(prompt, SearchMode::View); });
    if (!found) {
        DrawMenu(s);
        return false;
    }
    // Set before CentreViewOn, which turns the view but keeps the magnification it finds.
    s.scene.view.magnification = found->target.magnification;
    Rescale(s.scene);
    CentreViewOn(s, found->target.point);
    s.scene.markedPlace = MarkedPlace{found->target.point, ShownName(found->name)};
    return true;
}

void ChooseDistancePlace(ProgramState& s, int source)
{
    // Keeps the cast to PlaceSource below within its three values.
    if (source < 1 || source > 3) return;
    // Any number but 2 counts as place 1, so the index below is 0 or 1.
    const int number = s.distancePlaceNumber == 2 ? 2 : 1;
    DistancePlace& place = s.distancePlaces[number - 1];
    const std::string chosen = ChoosePlace(s, static_cast<PlaceSource>(source), place, number);
    place.lat = s.workLat;
    place.lon = s.workLon;
    place.name = chosen;
    const DistancePlaces& both = s.distancePlaces;
    // An empty name marks a place not yet chosen, and a distance needs both.
    if (both[0].name.empty() || both[1].name.empty()) return;
    ShowSeparation(s.screen, both);
    s.scene.route = GreatCircleRoute{both[0].lat, both[0].lon, both[1].lat, both[1].lon};
}
