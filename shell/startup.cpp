#include "shell/startup.h"

#include <cmath>

#include "geometry/fixed_math.h"
#include "mapdata/map_file_list.h"
#include "mapdata/map_loader.h"
#include "places/name_codes.h"
#include "places/place_index.h"
#include "places/place_names.h"
#include "places/place_search.h"
#include "screen/attributes.h"
#include "screen/display_colours.h"
#include "settings/settings_file.h"
#include "shell/class_colours.h"
#include "shell/main_loop.h"
#include "shell/map_file_selection.h"
#include "shell/program.h"
#include "shell/program_settings.h"
#include "shell/program_state.h"
#include "shell/view_commands.h"
#include "shell/welcome_screens.h"
#include "view/detailed_map.h"
#include "view/grid.h"
#include "view/key_stop.h"
#include "view/star_field.h"
#include "view/view_aim.h"
#include "view/view_geometry.h"

namespace {

constexpr float kDotScale = 200;  // window widening that shrinks the globe to a dot
constexpr int kDotAttr = 15;
constexpr int kDotColour = kCyanColour;
constexpr int kMinimumAdapterClass = 4;  // two-page 640 x 350 colour graphics

[[noreturn]] void FatalLoadError(ProgramState& s, const std::string& message, const std::string& detail = "")
{
    Screen& screen = s.screen;
    screen.Beep(2000, 1);
    screen.SetScreenMode(ScreenMode::Text);
    screen.SetTextColor(kWhiteAttr, kRedAttr);
    screen.PrintText(message, true);
    if (!detail.empty()) screen.PrintText(detail, true);
    throw ProgramExit{1};
}

// Which file to look at when the map would not load: the map file, and
// where its name came from.
std::string NotAMapDetail(const std::string& mapFileName, bool fromCommandLine)
{
    std::string source = " (the default map)";
    if (fromCommandLine)
        source = " named on the command line";
    else if (SettingsFileExists())
        source = std::string(" named in ") + kConfigFileName;
    return " File '" + mapFileName + "'" + source + " is not a map file ";
}

void SetWindowScaled(ProgramState& s, float scale)
{
    const float w = scale * s.scene.view.halfWidth;
    const float h = scale * s.scene.view.halfHeight;
    s.screen.SetWorldWindow(-w, -h, w, h);
}

// Waits about one animation step on the clock; a clock that went back has
// passed midnight.
void AnimationPause(Screen& screen)
{
    const float start = screen.Clock();
    for (;;) {
        const float now = screen.Clock();
        if (now - start >= kAnimationStepSeconds || now < start) return;
    }
}

// What became of KESTRAN.CFG, on the status line under the first view.
void ShowSettingsNote(ProgramState& s)
{
    Screen& screen = s.screen;
    const int foreground = screen.TextForeground();
    screen.SetPages(s.scene.pages.visible, s.scene.pages.visible);
    StatusLine(screen);
    screen.SetTextColor(kWhiteAttr);
    screen.PrintText(" " + s.settingsNote);
    screen.SetTextColor(foreground);
    screen.SetPages(s.scene.pages.active, s.scene.pages.visible);
}

}  // namespace

void SetStartValues(ProgramState& s)
{
    s.store.map.maxMagnification = 3;
    s.store.map.waterSet = -1;
    s.scene.view.aspect = 1.3175676f;
    s.scene.view.stepAngle = 5;
    s.scene.view.cullDepth = -500;
    s.scene.grid.circleStep = 10;
    s.scene.grid.profileStep = 10;
}

void BuildCircleTable(ProgramState& s)
{
    for (int k = 0; k <= kCircleSteps; ++k) {
        const double angle = 2.0 * k * kDegToRad;
        s.scene.circleCos[k] = static_cast<int16_t>(Nint(std::cos(angle) * kEarthRadiusKm));
        s.scene.circleSin[k] = static_cast<int16_t>(Nint(std::sin(angle) * kEarthRadiusKm));
    }
}

void CheckDisplay(ProgramState& s)
{
    Screen& screen = s.screen;
    if (screen.DetectAdapter() >= kMinimumAdapterClass) return;
    screen.Beep(2000, 1);
    screen.PrintText("ERROR: EGA mode Not available, program aborted.", true);
    throw ProgramExit{1};
}

void LoadStartupMap(ProgramState& s, const std::string& mapArgument)
{
    if (!mapArgument.empty()) s.mapFileName = mapArgument;
    if (CountFiles(s.mapFileName) != 1) {
        // Missing or ambiguous: the user picks one. Leaving the list with Esc
        // goes on with no map lines at all.
        s.screen.SetScreenMode(ScreenMode::Graphics);
        SelectMapFile(s, s.mapFileName);
        return;
    }
    const int loadResult = LoadMap(s.screen, s.store, s.mapFileName, SceneListBytes(s.scene));
    if (loadResult == kLoadIncompatible)
        FatalLoadError(s, " Error Loading Map Data File ", NotAMapDetail(s.mapFileName, !mapArgument.empty()));
    if (loadResult == kLoadNoMemory)
        FatalLoadError(s, " ERROR: Out of Memory Loading Map Data File '" + s.mapFileName + "'");
}

void ApplyStartView(ProgramState& s, const StartView& start)
{
    float lat = 0, lon = 0;
    if (start.lat && start.lon) {
        lat = *start.lat;
        lon = *start.lon;
        if (start.magnification) s.scene.view.magnification = *start.magnification;
    } else if (!start.placeName.empty()) {
        const auto found = FirstPlaceNamed(s.nameCodes, start.placeName);
        if (!found) {
            s.screen.Locate(kMenuRow - 1, 16);
            s.screen.PrintText("No place named '" + start.placeName + "' in " + kIndexFileName);
            return;
        }
        lat = found->lat;
        lon = found->lon;
        if (found->target.magnification != 0) s.scene.view.magnification = found->target.magnification;
        s.scene.markedPlace = MarkedPlace{found->target.point, ShownName(found->name)};
    } else {
        return;
    }
    // As Find centres a place: the point in the middle, north up.
    AimView(s.scene, ViewAim{AnglesFacing(lat, lon), LatLon{lat, lon}});
}

void ShowMapInTitle(ProgramState& s)
{
    // Spelt as the map list shows it.
    const std::vector<std::string> files = FindFiles("*.ks1");
    const auto listed = FindListed(files, s.mapFileName);
    s.screen.SetTitle("KESTRAN - " + (listed != files.end() ? *listed : s.mapFileName) + " - Esc: menu  F1: help");
}

void WaitForReturn(ProgramState& s)
{
    Screen& screen = s.screen;
    // After the map file list the row still holds the list's help line, and
    // after a data file warning the warning, whose ends the prompt would
    // leave standing on either side of it.
    StatusLine(screen);
    screen.Locate(kMenuRow, 16);
    screen.PrintText("          Hit <RETURN> TO CONTINUE       ");
    // A key typed while the map was loading answers at once.
    if (screen.ReadKey().empty()) WaitKeyCode(screen);
}

// Fourteen concentric discs drawn once in attributes 1 (the globe's size)
// to 14 (the smallest) and hidden by the palette; revealing them one by one
// later costs no drawing.
void PlayOpeningAnimation(ProgramState& s)
{
    Screen& screen = s.screen;
    for (int i = 1; i <= kDiscCount; ++i) {
        SetWindowScaled(s, static_cast<float>(i));
        screen.DrawCircle(0, 0, kEarthRadiusKm, i);
        screen.FloodFill(0, 0, i, i);
    }
    for (int i = 1; i <= kDiscCount; ++i) screen.SetPaletteEntry(i, kBlackColour);
    SetWindowScaled(s, kDotScale);
    screen.DrawCircle(0, 0, kEarthRadiusKm, kDotAttr);
    screen.FloodFill(0, 0, kDotAttr, kDotAttr);
    GenerateStars(s.scene, 0, kDotScale * s.scene.view.halfWidth, kDotScale * s.scene.view.halfHeight);
    screen.SetPaletteEntry(kDotAttr, kDotColour);
    ChoosePages(screen, s.scene.pages, PageChoice::Exchange);
}

void DrawFirstView(ProgramState& s)
{
    Screen& screen = s.screen;
    SetNormalWindow(s.scene);
    if (s.scene.starsOn) GenerateStars(s.scene, 1, s.scene.view.halfWidth, s.scene.view.halfHeight);
    DrawDetailed(s, true);

    // The globe grows in the water colour from the dot to its full size.
    for (int i = kDiscCount; i >= 1; --i) {
        AnimationPause(screen);
        screen.SetPaletteEntry(i, s.classColour[1]);
    }

    ChoosePages(screen, s.scene.pages, PageChoice::Exchange);
    ApplyClassColours(s);
    // The outline on the hidden page is a view being composed: its key
    // polls keep mouse events for the main loop.
    Screen::DrawingScope drawing(screen);
    screen.ClearScreen();
    DrawGlobeOutline(s.scene);
    screen.FloodFill(0, 0, kWaterAttr, kCoastAttr);
    KeyStop stop = KeyStopFor(s, false);
    stop.key.clear();
    DrawGridLines(s.scene, s.scene.lonSpacing, kGridAttr, stop);
    s.lastKey = stop.key;
    if (!s.lastKey.empty()) s.motionState = MotionState::RedrawPending;
}

void RunStartup(ProgramState& s, const std::string& mapArgument, const StartView& start)
{
    Screen& screen = s.screen;
    SetStartValues(s);
    LoadSettings(s);
    s.nameCodes = LoadNameCodes(s.screen);
    s.scene.placeNames = ReadPlaceNames(s.nameCodes);
    s.menuItem = 1;
    s.motionState = RestingMotion(s.rotateSetting);
    AimView(s.scene, AimOf(s.scene.view));
    BuildCircleTable(s);
    ShowWelcome(screen);
    s.bandTint = SolidBlock(Screen::kWidth, Screen::kCellHeight, kBandTintAttr);
    s.highlight = SolidBlock(Screen::kCellWidth, Screen::kCellHeight, kInvertAttr);
    CheckDisplay(s);
    LoadStartupMap(s, mapArgument);
    ShowMapInTitle(s);
    BuildGridArrays(s.scene);
    ApplyStartView(s, start);
    WaitForReturn(s);

    screen.SetScreenMode(ScreenMode::Graphics);
    ViewAim aim = AimOf(s.scene.view);
    aim.magnification = s.scene.view.magnification;
    AimView(s.scene, aim);
    screen.ClearScreen();
    s.scene.pages = {1, 0};
    screen.SetPages(s.scene.pages.active, s.scene.pages.visible);
    PlayOpeningAnimation(s);
    DrawFirstView(s);
    if (!s.settingsNote.empty()) ShowSettingsNote(s);
}
