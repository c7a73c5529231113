/*
 * Runs the menu bar from opening to leaving. OpenMenu saves the two strips it will cover, draws
 * the title and the bar and enters MenuLoop, where HighlightedKey gets a key or click,
 * NextMenuStep turns it into an action and RunMenuCommand finds the command in kCommands. They
 * share the menu fields of ProgramState: menuId and menuItem say where the bar stands, and
 * DrawMenu records the item positions that the highlight and the click test read. A change of
 * menuId therefore needs DrawMenu before the next key, which ShowMenu takes care of.
 */
#include "shell/menu.h"

#include <array>

#include "geometry/fixed_math.h"
#include "screen/attributes.h"
#include "screen/keys.h"
#include "settings/file_replace.h"
#include "settings/settings_file.h"
#include "shell/main_loop.h"
#include "shell/map_file_selection.h"
#include "shell/menu_navigation.h"
#include "shell/menu_table.h"
#include "shell/place_commands.h"
#include "shell/program_settings.h"
#include "shell/program_state.h"
#include "shell/settings_commands.h"
#include "shell/startup.h"
#include "shell/view_commands.h"
#include "shell/welcome_screens.h"
#include "view/grid.h"
#include "view/map_box.h"
#include "view/outline_view.h"
#include "view/pointer_geometry.h"
#include "view/view_aim.h"
#include "view/view_geometry.h"

namespace {

constexpr int kBandTop = (kMenuRow - 1) * Screen::kCellHeight;  // pixel row 336
constexpr int kStripHeight = 15;
// 350 - 15 = 335, one pixel above the bar's top at 336, so the saved strip covers the whole bar.
constexpr int kBottomStripTop = Screen::kHeight - kStripHeight;  // 335

// DrawMenu does not check menuItem, so the caller must pass an item that the new menu has.
void ShowMenu(ProgramState& s, MenuId menuId, int menuItem)
{
    s.menuId = menuId;
    s.menuItem = menuItem;
    DrawMenu(s);
}

// The item of the bar under a mouse press, 0 for none.
int ClickedItem(const ProgramState& s, const MouseEvent& mouse)
{
    if (mouse.kind != MouseEvent::Kind::Press || mouse.y < kBandTop) return 0;
    // Columns count from 0 here and in menuColumns, while items count from 1. An item at column 10
    // with width 5 takes columns 10 to 14.
    const int column = mouse.x / Screen::kCellWidth;
    for (int i = 1; i <= s.menuCount; ++i)
        if (column >= s.menuColumns[i] && column < s.menuColumns[i] + s.menuWidths[i]) return i;
    return 0;
}

// Highlight on, wait for a key, highlight off: the XOR block put twice
// leaves the bar as it was before anything else happens. A click on an
// item chooses it as Enter on it would.
std::string HighlightedKey(ProgramState& s)
{
    // The position is fixed before the wait, so the second XOR hits the same cells as the first.
    // For the same reason a clicked item becomes menuItem only after the highlight is off.
    const int x = s.menuColumns[s.menuItem] * Screen::kCellWidth;
    s.highlight = SolidBlock(s.menuWidths[s.menuItem] * Screen::kCellWidth, Screen::kCellHeight, kInvertAttr);
    s.screen.RestoreBlock(x, kBandTop, s.highlight, BlitMode::Xor);
    std::string key;
    int clicked = 0;
    while (key.empty()) {
        const InputEvent input = WaitInput(s.screen);
        if (input.mouse) clicked = ClickedItem(s, *input.mouse);
        key = clicked != 0 ? KeyEnter : input.key;
    }
    // This key outlives the menu. When a command leaves RedrawPending without a detail request,
    // MainLoopPass dispatches lastKey as it stands, so an Enter still held there runs
    // DetailedRedraw.
    s.lastKey = key;
    s.screen.RestoreBlock(x, kBandTop, s.highlight, BlitMode::Xor);
    if (clicked != 0) s.menuItem = clicked;
    return key;
}

void RestoreStrips(ProgramState& s)
{
    s.screen.RestoreBlock(0, 0, s.topStrip, BlitMode::Replace);
    s.screen.RestoreBlock(0, kBottomStripTop, s.bottomStrip, BlitMode::Replace);
}

// --- Commands of the top bar -------------------------------------------

// A map of a part of the world, chosen while the view looks elsewhere,
// would show nothing: the view turns to the map's box and shows it whole.
void TurnToTheMap(ProgramState& s)
{
    // BoxHolds tests the stored centre, so that is brought up to date first. If the centre already
    // lies in the map's box, or the box is empty, the view stays as it is.
    UpdateViewCentre(s.scene);
    const MapBox box = FindMapBox(s.store.map);
    if (box.empty || BoxHolds(box, s.scene.view.centreLat, s.scene.view.centreLon)) return;
    const BoxView view = ViewShowingBox(box, s.scene.view.aspect);
    // Set without a check against the map's limit; MapCommand calls Rescale afterwards, so the two
    // must stay in that order.
    s.scene.view.magnification = view.magnification;
    AimView(s.scene, ViewAim{AnglesFacing(view.lat, view.lon), LatLon{view.lat, view.lon}});
}

// The list is drawn on the visible page, so the hidden page holds a copy of the screen meanwhile,
// and copying it back brings the bar back too. An unchanged name, after Esc or after picking the
// same file again, stays in the menu without a redraw.
bool MapCommand(ProgramState& s)
{
    Screen& screen = s.screen;
    const std::string before = s.mapFileName;
    screen.CopyPage(s.scene.pages.visible, s.scene.pages.active);  // keep the shown screen
    screen.ClearScreen();
    SelectMapFile(s, s.mapFileName);
    screen.CopyPage(s.scene.pages.active, s.scene.pages.visible);
    if (s.mapFileName == before) return false;
    ShowMapInTitle(s);
    TurnToTheMap(s);
    // The new map may allow less magnification than the view now has: the
    // redraw must not show it beyond the limit of the map it draws.
    Rescale(s.scene);
    AimView(s.scene, AimOf(s.scene.view));
    s.motionState = MotionState::RedrawPending;
    return true;
}

// There are three outcomes: saved, saved with a change of owner, and failed; the last two sound a
// tone. The message overwrites the bar, so the bar is drawn again once a key has been pressed.
bool SaveCommand(ProgramState& s)
{
    bool ownerKept = true;
    const int error = SaveSettings(s, &ownerKept);
    StatusLine(s.screen);
    if (error == 0 && ownerKept) {
        s.screen.PrintText(std::string(" Settings saved to ") + kConfigFileName);
    } else if (error == 0) {
        s.screen.Beep(2000, 1);
        s.screen.PrintText(std::string(" Settings saved; ") + kConfigFileName + " now belongs to you, not its owner");
    } else {
        s.screen.Beep(2000, 1);
        s.screen.PrintText(std::string(" Settings not saved to ") + kConfigFileName + ": " + ReplaceFailureText(error));
    }
    WaitKeyCode(s.screen);
    DrawMenu(s);
    return false;
}

// Goes back to the parent and home item that DrawMenu last recorded. They are passed by value, so
// DrawMenu can overwrite the fields meanwhile.
bool QuitNo(ProgramState& s)
{
    ShowMenu(s, s.menuParent, s.menuHome);
    return false;
}

// There is no return statement, so this relies on QuitProgram not returning.
bool QuitYes(ProgramState& s) { QuitProgram(s.screen); }

// --- Commands of the distance menus -------------------------------------

bool ChoosePlaceNumber(ProgramState& s)
{
    // Kept in a field of its own because the next menu reuses menuItem for the source of the
    // place. ChoosePlace later uses it to put the highlight back on this place.
    s.distancePlaceNumber = s.menuItem;
    ShowMenu(s, MenuId::PlaceSource, 1);
    return false;
}

// Choosing Distance again takes the route off until a new one is chosen.
bool OpenDistanceMenu(ProgramState& s)
{
    s.scene.route.reset();
    ShowMenu(s, MenuId::Distance, 1);
    return false;
}

bool ChoosePlace(ProgramState& s)
{
    ChooseDistancePlace(s, s.menuItem);
    ShowMenu(s, MenuId::Distance, s.distancePlaceNumber);
    return false;
}

// --- The command table ---------------------------------------------------
// Each command returns true when it leaves the menu.

constexpr int kAnyItem = 0;

struct MenuCommand {
    MenuId menuId;
    int item;  // kAnyItem: every item of the menu
    bool (*run)(ProgramState&);
};

// The menu and item are template arguments, so each use is a plain function that fits the run
// pointer of the table.
template <MenuId Menu, int Item>
bool Open(ProgramState& s)
{
    ShowMenu(s, Menu, Item);
    return false;
}

// A command that stays in the menu, and one that leaves it.
template <void (*Command)(ProgramState&)>
bool Stay(ProgramState& s)
{
    Command(s);
    return false;
}

template <void (*Command)(ProgramState&)>
bool Leave(ProgramState& s)
{
    Command(s);
    return true;
}

// One function serves all the colour items, since menuItem tells which class to edit.
// EditClassColour's result decides whether the menu is left.
bool ColourItem(ProgramState& s) { return EditClassColour(s, s.menuItem); }

// A switch of the features menu: flipped, and shown in its field. The
// picture follows when the menu is left.
bool Toggled(ProgramState& s, bool& on)
{
    on = !on;
    DrawMenu(s);
    return false;
}
template <bool ProgramState::*Switch>
bool Toggle(ProgramState& s)
{
    return Toggled(s, s.*Switch);
}
template <bool GlobeScene::*Switch>
bool ToggleScene(ProgramState& s)
{
    return Toggled(s, s.scene.*Switch);
}

// The first matching row wins, so a kAnyItem row hides later rows of the same menu. Item numbers
// follow the order of the items in the menu's definition; reordering them there means renumbering
// here.
const auto kCommands = std::to_array<MenuCommand>({
    {MenuId::Top, 1, Open<MenuId::Find, 1>},
    {MenuId::Top, 2, MapCommand},
    {MenuId::Top, 3, Open<MenuId::Grid, 1>},
    {MenuId::Top, 4, Open<MenuId::Color, 1>},
    {MenuId::Top, 5, Open<MenuId::Features, 1>},
    {MenuId::Top, 6, Open<MenuId::Special, 1>},
    {MenuId::Top, 7, SaveCommand},
    {MenuId::Top, 8, Open<MenuId::Quit, 1>},
    {MenuId::Find, 1, BrowseIndexAndCentre},
    {MenuId::Find, 2, FindPlaceAndCentre},
    {MenuId::Find, 3, Open<MenuId::Coordinates, 1>},
    {MenuId::Grid, 1, ToggleGridStatus},
    {MenuId::Grid, 2, ToggleGridLabels},
    {MenuId::Grid, 3, ToggleGridDefine},
    {MenuId::Grid, 4, GridSpacingPrompts},
    {MenuId::Grid, 5, UpdateGrid},
    {MenuId::Color, kAnyItem, ColourItem},
    {MenuId::Features, 1, ToggleScene<&GlobeScene::mountainsOn>},
    {MenuId::Features, 2, ToggleScene<&GlobeScene::citiesOn>},
    {MenuId::Features, 3, ToggleScene<&GlobeScene::nightSideOn>},
    {MenuId::Features, 4, Toggle<&ProgramState::liveDetail>},
    {MenuId::Features, 5, ToggleScene<&GlobeScene::namesOn>},
    {MenuId::Special, 1, RotateCommand},
    {MenuId::Special, 2, StarsCommand},
    {MenuId::Special, 3, ScaleCommand},
    {MenuId::Special, 4, OpenDistanceMenu},
    {MenuId::Special, 5, AspectCommand},
    {MenuId::Quit, 1, QuitNo},
    {MenuId::Quit, 2, QuitYes},
    {MenuId::Coordinates, 1, Stay<LatitudePrompt>},
    {MenuId::Coordinates, 2, Stay<LongitudePrompt>},
    {MenuId::Coordinates, 3, Stay<MagnificationFactorPrompt>},
    {MenuId::Coordinates, 4, Leave<UpdateView>},
    {MenuId::Distance, kAnyItem, ChoosePlaceNumber},
    {MenuId::PlaceSource, kAnyItem, ChoosePlace},
});

}  // namespace

// The values are matched to the fields by position, and as all are switches a swapped pair would
// still compile. Note that liveDetail comes before namesOn.
MenuSwitches MenuSwitchesOf(const ProgramState& s)
{
    return {s.scene.gridOn,   s.scene.gridLabelsOn, s.scene.gridAuto, s.scene.mountainsOn,
            s.scene.citiesOn, s.scene.nightSideOn,  s.liveDetail,     s.scene.namesOn};
}

void DrawMenu(ProgramState& s)
{
    Screen& screen = s.screen;
    const MenuDefinition& menu = FindMenu(s.menuId);
    screen.SetTextColor(kLightGreyAttr, s.classColour[8]);
    ClearRow(screen, kMenuRow, 1);
    screen.PrintText(MenuBarText(menu.id, MenuSwitchesOf(s)));
    // The XOR tint works on the finished text, so it comes after the print.
    screen.RestoreBlock(0, kBandTop, s.bandTint, BlitMode::Xor);
    s.menuCount = menu.itemCount;
    s.menuParent = menu.parent;
    // A menu marked kKeepHome leaves the home item of the menu before it in place.
    if (menu.home != kKeepHome) s.menuHome = menu.home;
    // Cleared first so that a shorter menu keeps no positions from a longer one. Element 0 stays
    // unused, as items[i - 1] goes to element i.
    s.menuColumns.fill(0);
    s.menuWidths.fill(0);
    for (int i = 1; i <= menu.itemCount; ++i) {
        s.menuColumns[i] = menu.items[i - 1].column;
        s.menuWidths[i] = menu.items[i - 1].width;
    }
}

bool RunMenuCommand(ProgramState& s)
{
    for (const MenuCommand& command : kCommands) {
        if (command.menuId == s.menuId && (command.item == kAnyItem || command.item == s.menuItem))
            return command.run(s);
    }
    return false;
}

void MenuLoop(ProgramState& s)
{
    for (;;) {
        const std::string key = HighlightedKey(s);
        const MenuStep step = NextMenuStep({s.menuId, s.menuItem}, key);
        switch (step.action) {
        case MenuAction::MoveHighlight:
            // No redraw is needed: HighlightedKey has already taken the old highlight off and puts
            // the new one on in the next round.
            s.menuItem = step.position.menuItem;
            break;
        case MenuAction::DrawParent:
            ShowMenu(s, step.position.menuId, step.position.menuItem);
            break;
        case MenuAction::Close:
            RestoreStrips(s);
            s.menuItem = step.position.menuItem;
            return;
        case MenuAction::RunCommand:
            // Leaving through a command does not put the strips back, so the title and the bar
            // stay on the page until something draws over them. Only Close restores the picture.
            if (RunMenuCommand(s)) return;
            break;
        case MenuAction::Refuse:
            s.screen.Beep(2000, 0.5f);
            break;
        }
    }
}

void OpenMenu(ProgramState& s)
{
    Screen& screen = s.screen;
    // Done before any command runs, so that a command can still replace it, as MapCommand does
    // with RedrawPending. If none does, the rotation goes on after the menu.
    if (s.rotateSetting) s.motionState = MotionState::Rotating;
    // The menu draws straight on the page being shown. The caller has to set the hidden page for
    // drawing again afterwards.
    screen.SetPages(s.scene.pages.visible, s.scene.pages.visible);
    screen.ResetWorldWindow();
    // Both strips must be saved before the title and the bar are drawn, or Close would restore the
    // menu itself. The window is reset first because the blocks are given in pixels.
    s.topStrip = screen.SaveBlock(0, 0, Screen::kWidth - 1, kStripHeight - 1);
    s.bottomStrip = screen.SaveBlock(0, kBottomStripTop, Screen::kWidth - 1, Screen::kHeight - 1);
    screen.SetTextColor(kLightGreyAttr, s.classColour[8]);
    ClearRow(screen, 1, 25);
    screen.PrintText(" KESTRAN ");
    screen.RestoreBlock(0, 0, s.bandTint, BlitMode::Xor);
    DrawMenu(s);
    MenuLoop(s);
}
