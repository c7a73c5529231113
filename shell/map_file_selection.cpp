/*
 * Shows the map files of the current directory in a full-screen list and loads the one chosen.
 * SelectMapFile finds the files, draws the frame, names and titles, then loops: ListInput turns
 * keys and clicks into a key press, MovePointer shows the selection, and Enter passes the name to
 * LoadChosen. A failed load keeps the list open, and currentName changes only after a load that
 * worked. Without any file, EndWithoutMaps throws before the list is drawn.
 */
#include "shell/map_file_selection.h"

#include <algorithm>
#include <string>
#include <vector>

#include "mapdata/data_file.h"
#include "mapdata/free_memory.h"
#include "mapdata/map_file.h"
#include "mapdata/map_file_list.h"
#include "mapdata/map_loader.h"
#include "screen/attributes.h"
#include "screen/display_colours.h"
#include "screen/key_services.h"
#include "screen/keys.h"
#include "shell/program_state.h"

namespace {

// Entry i, counted from 1, stands on row i + 1, so entry 22 is on row 23, just above the bottom
// border.
constexpr int kMaxListed = 22;  // screen rows 2 to 23
constexpr int kNameWidth = 13;  // columns 4 to 16, left of the divider
constexpr int kTitleColumn = 19;

std::string Repeat(char c, int count) { return std::string(static_cast<size_t>(count), c); }

// The pieces add up to 80 columns: 1 + 15 + 1 + 14 + 24 + 24 + 1. The joint falls on column 17,
// where DrawFrame draws the divider; a change to one piece must be made up in another.
const std::string kTopBorder = "\xD5" + Repeat('\xCD', 15) + "\xD1" + Repeat('\xCD', 14) + " KESTRAN MAP DATA FILES " +
                               Repeat('\xCD', 24) + "\xB8";
// Also 80 columns wide. The label ends at column 27, so DrawFrame writes the number of free bytes
// from column 28 over the line.
const std::string kBottomBorder = "\xC0" + Repeat('\xC4', 15) + "\xC1" + " Free Mem:" + Repeat('\xC4', 52) + "\xD9";
const std::string kHelpLine = " Use: \x18\x19 to select a new data file. Hit <RTN> to accept; <ESC> to discard.";

// Must not return: with an empty list SelectMapFile would go on with selection 0 and index before
// the first file.
void EndWithoutMaps(Screen& screen)
{
    screen.SetScreenMode(ScreenMode::Text);
    screen.Beep(2000, 1);
    screen.SetTextColor(kWhiteAttr, kRedAttr);
    screen.PrintText("No map files were found...aborting");
    screen.SetTextColor(kLightGreyAttr, kBlueAttr);
    screen.PrintText("", true);
    throw ProgramExit{1};
}

void DrawFrame(ProgramState& s)
{
    Screen& screen = s.screen;
    screen.SetTextColor(kLightGreyAttr, kBlueColour);
    screen.Locate(1, 1);
    screen.PrintText(kTopBorder);
    for (int row = 2; row <= 23; ++row) {
        for (int column : {1, 17, 80}) {
            screen.Locate(row, column);
            screen.PrintText("\xB3");
        }
    }
    screen.Locate(24, 1);
    screen.PrintText(kBottomBorder);
    screen.Locate(24, 28);
    screen.PrintNumber(static_cast<float>(FreeDataMemory(s.store, SceneListBytes(s.scene))));
    // The tint is XORed with the pixels already there, so it goes on after the border text.
    screen.RestoreBlock(0, 0, s.bandTint, BlitMode::Xor);
}

// The selection counts from 1. A blank as the glyph wipes the pointer, which has to happen before
// the selection changes, or the old mark stays.
void MovePointer(Screen& screen, int selection, const char* glyph)
{
    screen.Locate(selection + 1, 2);
    screen.PrintText(glyph);
}

// A key of the list. A press of the left button on a file's row marks it
// (`clicked`, 1..count) and gives no key; the second press of a
// double-click gives Enter as well.
KeyPress ListInput(Screen& screen, int count, int& clicked)
{
    for (;;) {
        const InputEvent input = WaitInput(screen);
        if (!input.mouse) return {input.key, KeyCode(input.key)};
        const MouseEvent& mouse = *input.mouse;
        // Pixel rows 0 to kCellHeight - 1 are text row 1, the border; the next cell is row 2, the
        // first file. Presses outside rows 2 to count + 1 are ignored.
        const int row = mouse.y / Screen::kCellHeight + 1;
        if (mouse.kind != MouseEvent::Kind::Press || row < 2 || row > count + 1) continue;
        clicked = row - 1;
        if (mouse.clicks >= 2) return {KeyEnter, KeyCode(KeyEnter)};
        return {};
    }
}

// Loads the chosen file; when it cannot, says why with a tone and is false.
bool LoadChosen(ProgramState& s, const std::string& name)
{
    Screen& screen = s.screen;
    StatusLine(screen);
    const int result = LoadMap(screen, s.store, name, SceneListBytes(s.scene));
    if (result == kLoadOk) return true;
    screen.Beep(2000, 1);
    if (result == kLoadNoMemory) {
        screen.Locate(kMenuRow, 1);
        screen.PrintText("Not Enough Memory to load '" + name + "'");
    } else {
        StatusLine(screen);
        screen.PrintText("Map file '" + name + "' was not found, or is incompatible");
    }
    return false;
}

}  // namespace

void SelectMapFile(ProgramState& s, std::string& currentName)
{
    Screen& screen = s.screen;
    std::vector<std::string> files = FindFiles("*.ks1");
    if (files.empty()) EndWithoutMaps(screen);

    const auto current = FindListed(files, currentName);
    const int preselected = current == files.end() ? 1 : static_cast<int>(current - files.begin()) + 1;
    // False when the current map lies beyond the rows shown. As entry 30 of 40 it gives
    // preselected 30, a count of 22 and selection 22, with no name in yellow. This is worked out
    // before the resize, which can invalidate the iterator.
    const bool currentListed = current != files.end() && preselected <= kMaxListed;
    if (files.size() > static_cast<size_t>(kMaxListed)) files.resize(kMaxListed);
    const int count = static_cast<int>(files.size());
    int selection = std::min(preselected, count);

    DrawFrame(s);
    for (int i = 1; i <= count; ++i) {
        screen.Locate(i + 1, 2);
        screen.SetTextColor(currentListed && i == preselected ? kYellowAttr : kWhiteAttr);
        // Names longer than DOS allowed are shown cut so that the divider
        // and the titles stay in place; the whole name is what gets loaded.
        screen.PrintText("  " + files[i - 1].substr(0, kNameWidth));
    }
    screen.Locate(kMenuRow, 1);
    screen.SetTextColor(kLightGreyAttr);
    screen.PrintText(kHelpLine);
    screen.RestoreBlock(0, (kMenuRow - 1) * Screen::kCellHeight, s.bandTint, BlitMode::Xor);
    for (int i = 1; i <= count; ++i) {
        const auto head = ReadDataFileRange(files[i - 1], 0, kMapHeaderSize);
        const auto title = MapTitle(head);
        screen.Locate(i + 1, kTitleColumn);
        screen.PrintText(std::string(title.begin(), title.end()));
    }

    for (;;) {
        screen.SetTextColor(kYellowAttr);
        MovePointer(screen, selection, "\x10");
        int clicked = 0;
        KeyPress key = ListInput(screen, count, clicked);
        // The pointer moves to the clicked row at once. A single click has no key and goes back to
        // waiting; a double-click carries Enter and goes on to load the file.
        if (clicked != 0) {
            MovePointer(screen, selection, " ");
            selection = clicked;
            if (key.key.empty()) continue;
        }
        if (key.key == KeyEsc) break;
        if (key.key == KeyEnter) {
            const std::string& name = files[selection - 1];
            if (LoadChosen(s, name)) {
                currentName = name;
                break;
            }
            // The message stays until a key comes, and that key goes on to the arrow tests below:
            // Up or Down moves the pointer straight away, while Esc or Enter only ends the wait.
            key = WaitKeyCode(screen);
        }
        MovePointer(screen, selection, " ");
        if (key.key == KeyUp && selection > 1)
            --selection;
        else if (key.key == KeyDown && selection < count)
            ++selection;
    }
    screen.SetTextColor(kLightGreyAttr, s.classColour[8]);
}
