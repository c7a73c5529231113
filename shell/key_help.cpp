/*
 * Keeps the keys and mouse actions in one constant table and lays them out as rows of text for the
 * help screen. HelpScreenRows goes through the groups in display order, puts a heading before each
 * and gets its rows from KeyHelpLines, which passes each group to AddGroupLines, where short
 * neighbours are paired. KeyHelpTable gives out the raw table, including the longer sentences that
 * the row layout leaves out. There is no changing state here, so the functions can be called in
 * any order.
 */
#include "shell/key_help.h"

#include <algorithm>
#include <array>

#include "screen/display.h"

namespace {

// The order within a group is the order on the screen. Neighbours may share a row, so adding or
// lengthening an entry can change how the ones after it pair up.
constexpr auto kKeys = std::to_array<KeyHelp>({
    {KeyGroup::Globe, "Right Left", "spin about the axis",
     "One step is 5 degrees divided by the magnification; these keys draw only the outline."},
    {KeyGroup::Globe, "Up Down", "tilt", ""},
    {KeyGroup::Globe, "Tab Shift+Tab", "twist", "The globe turns about the line of sight."},
    {KeyGroup::Globe, "U", "north straight up", "The twist goes back to 0 and the centre stays."},
    {KeyGroup::Globe, "+ -", "zoom in, out", "By a tenth, up to the map's maximum or down to 0.05."},
    {KeyGroup::Globe, "Enter", "draw the map in detail", ""},
    {KeyGroup::Globe, "Z", "type a magnification", "The map is then drawn."},
    {KeyGroup::Globe, "D", "detail while turning",
     "On or off; when on, the keys above and the mouse draw the detailed map at every step."},
    {KeyGroup::Globe, "N", "night side",
     "On or off; when on, every detailed drawing darkens the land and water where the Sun is below the "
     "horizon, at the system clock's time or that of --utc."},
    {KeyGroup::Globe, "Esc or /", "the menu bar",
     "It offers Find, Map, Grid, Color, Features, Special, Save! and Quit."},
    {KeyGroup::Globe, "Alt+Enter", "full screen on, off", ""},
    {KeyGroup::Globe, "F1", "all keys, anywhere",
     "They show on a screen of their own wherever the program waits for a key; any key brings the picture "
     "back."},
    {KeyGroup::Mouse, "wheel", "zoom at the pointer",
     "Each notch zooms by 1.25, and the point under the pointer stays under it (off the globe the zoom is "
     "about the centre); the map is drawn at every notch."},
    {KeyGroup::Mouse, "double-click", "centre that point", "The map is then drawn in detail."},
    {KeyGroup::Mouse, "left drag", "turn the globe: the point under the pointer follows it",
     "The map is drawn in detail at every step, and north keeps its way on the screen."},
    {KeyGroup::Mouse, "by the rim", "dbl-click: north up", "A double-click just outside the globe does as U does."},
    {KeyGroup::Mouse, "right button", "Esc", "This works anywhere."},
    {KeyGroup::Mouse, "click", "a menu item or a list entry; a double-click takes it",
     "A click chooses in the menu bar and marks an entry in the map list and the index browser."},
    {KeyGroup::Mouse, "in a prompt", "a click off the field is Esc; in Color the wheel steps", ""},
    {KeyGroup::MenuBar, "Left Right", "move the highlight", "It wraps round."},
    {KeyGroup::MenuBar, "Enter", "choose", ""},
    {KeyGroup::MenuBar, "Esc", "back one level, or close the bar", ""},
    {KeyGroup::Prompts, "Left Right Home End", "move the cursor", ""},
    {KeyGroup::Prompts, "Backspace Del", "delete", "Backspace deletes before the cursor, Del at it."},
    {KeyGroup::Prompts, "Ins", "insert or overwrite", ""},
    {KeyGroup::Prompts, "Ctrl+Y Ctrl+Q", "clear, clear to end", ""},
    {KeyGroup::Prompts, "Enter Up Down", "accept", ""},
    {KeyGroup::Prompts, "Esc F10", "undo or cancel, cancel",
     "Esc undoes the changes, and cancels on an unchanged field; F10 cancels."},
    {KeyGroup::IndexBrowser, "arrows PgUp PgDn Home", "move",
     "By an entry, a column of 22 or a page; Home goes to the first page."},
    {KeyGroup::IndexBrowser, "a letter", "its first entry", ""},
    {KeyGroup::IndexBrowser, "a digit 1..9", "a page number", "It is asked for, starting with that digit."},
    {KeyGroup::IndexBrowser, "Enter Esc", "take, leave", "Enter takes the marked entry, Esc leaves without one."},
    {KeyGroup::Window, "closing it", "ends it as Quit does", "The settings are not saved."},
});

// The window's own rule (closing it) is left to the manual page: the help
// screen has a row for every key, and no room for more.
constexpr auto kGroups = std::to_array<KeyGroup>(
    {KeyGroup::Globe, KeyGroup::Mouse, KeyGroup::MenuBar, KeyGroup::Prompts, KeyGroup::IndexBrowser});

// Columns of a row of the help screen: the keys at 4 and, for a second
// entry, at 44, each followed by what they do.
constexpr size_t kIndent = 3;
constexpr size_t kKeysWidth = 17;
// A zero-based offset, so 43 is screen column 44. A left entry must end before it, at 42
// characters or fewer, which leaves at least one blank between the halves.
constexpr size_t kRightColumn = 43;
constexpr size_t kRightKeysWidth = 14;

// Pads the keys to keysWidth, but leaves at least two blanks after longer ones. "Left Right Home
// End" has 19 characters, so at width 17 it is padded to 21 and its description starts further
// right than its neighbours'. Without the maximum, resize would cut the keys off.
std::string Entry(const KeyHelp& key, size_t keysWidth)
{
    std::string text(key.keys);
    text.resize(std::max(keysWidth, text.size() + 2), ' ');
    return text + std::string(key.does);
}

void AddGroupLines(KeyGroup group, std::vector<std::string>& lines)
{
    // The pointers go into the constant table and stay valid. Gathering the group first means its
    // entries need not stand together in the table.
    std::vector<const KeyHelp*> keys;
    for (const KeyHelp& key : kKeys)
        if (key.group == group) keys.push_back(&key);
    for (size_t i = 0; i < keys.size(); ++i) {
        std::string line = std::string(kIndent, ' ') + Entry(*keys[i], kKeysWidth);
        // For "Right Left" the left half is 3 + 17 + 19 = 39 characters, below 43, so "Up Down" is
        // tried beside it: 14 + 4 = 18 characters, ending at 43 + 18 = 61. If the right half does
        // not fit, it is not used up and starts the next row itself.
        if (i + 1 < keys.size() && line.size() < kRightColumn) {
            const std::string right = Entry(*keys[i + 1], kRightKeysWidth);
            if (kRightColumn + right.size() <= static_cast<size_t>(Screen::kColumns)) {
                line.resize(kRightColumn, ' ');
                line += right;
                // The entry on the right is done, so the loop must step over it or it would show
                // twice.
                ++i;
            }
        }
        lines.push_back(line);
    }
}

}  // namespace

std::span<const KeyHelp> KeyHelpTable() { return kKeys; }

std::string_view KeyGroupTitle(KeyGroup group)
{
    switch (group) {
    case KeyGroup::Globe:
        return "The globe";
    case KeyGroup::Mouse:
        return "The mouse";
    case KeyGroup::MenuBar:
        return "The menu bar";
    case KeyGroup::Prompts:
        return "Prompts";
    case KeyGroup::IndexBrowser:
        return "The index browser";
    case KeyGroup::Window:
        return "The window";
    }
    // Reached only for a value that is no enumerator. The switch has no default, so a compiler
    // that checks enum switches can report a group without a title.
    return "";
}

std::vector<std::string> KeyHelpLines(std::span<const KeyGroup> groups)
{
    std::vector<std::string> lines;
    for (const KeyGroup group : groups) AddGroupLines(group, lines);
    return lines;
}

std::vector<HelpRow> HelpScreenRows()
{
    // The flag of a row is true for the title and the headings and false for the rows of keys.
    std::vector<HelpRow> rows = {{true, " KESTRAN: keys and mouse                                   any key: back"}};
    for (const KeyGroup group : kGroups) {
        rows.push_back({true, " " + std::string(KeyGroupTitle(group))});
        // The span views the loop's own copy of the group and is used only during the call. The
        // returned vector lives until the loop ends, so its strings can be moved out.
        for (std::string& line : KeyHelpLines(std::span(&group, 1))) rows.push_back({false, std::move(line)});
    }
    return rows;
}
