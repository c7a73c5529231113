/*
 * Describes the two command lines in constant tables and lays them out as usage text. Each
 * ProgramHelp ties a name and summary to spans over its tables, and the two accessors hand out
 * references to them. Both the full and the short usage start with the bracketed line from
 * SynopsisLine; the full one then sends the summary, options and exit statuses through
 * WrappedText, so they share one width. The tables only describe: arguments are read and exit
 * statuses chosen in the programs' main files, so a change there needs its counterpart here.
 */
#include "app/program_help.h"

#include <array>
#include <utility>
#include <vector>

namespace {

// The order here is the order in the usage line and in the list below it. Rows ending in false
// appear only in the list.
constexpr auto kViewerOptions = std::to_array<OptionHelp>({
    {"--utc", "YYYY-MM-DDTHH:MM:SSZ",
     "The night side (key N) shows this moment instead of the system clock's, e.g. --utc 2025-06-21T12:00:00Z.", true},
    {"--at", "LAT,LON[,MAG]",
     "Start centred on that latitude and longitude in degrees (north and east positive), north up, at "
     "magnification MAG (clamped to the map's maximum; without it the saved one), e.g. --at 48.85,2.35,12.",
     true},
    {"--find", "NAME",
     "Start centred on the first place the name search of Find offers for NAME, at the magnification Find "
     "would give it; a name not in the index is said on the start-up screen. --at wins when both are given.",
     true},
    {"MAPFILE", "",
     "The map file to load, e.g. europe.ks1 (default: the map saved in KESTRAN.CFG, else world50a.ks1). The "
     "rest of the command line is taken as one file name; when it names no single file, the list of map files "
     "is shown.",
     true},
    {"--", "", "Ends the options, for a map name that starts with --.", false},
    {"-h, --help", "", "Print the usage, with the folder this run would work in, and end.", false},
    {"-v, --version", "", "Print the version and the licences of the program and its font, and end.", false},
});

// Status and condition are run together into one sentence, so `when` begins in lower case and
// carries no full stop.
constexpr auto kViewerExits = std::to_array<ExitStatusHelp>({
    {"0", "after Quit"},
    {"1",
     "when the window cannot be opened, the working folder cannot be made, a fill fails and leaves it no map "
     "file, or the program ends at start because a file it needs is missing or damaged"},
    {"2", "for a bad command line: --utc, --at or --find without a proper value"},
});

constexpr auto kViewerKeyGroups = std::to_array<KeyGroup>({KeyGroup::Globe, KeyGroup::Mouse});

// Limits and defaults are plain text here. The default for --max-ms, for one, is not taken from
// HeadlessBackend::kDefaultMaxMs, so the two have to be changed together.
constexpr auto kShotOptions = std::to_array<OptionHelp>({
    {"--keys", "KEYS",
     "Keys to type, separated by spaces: the key names Enter Esc Tab ShiftTab Backspace Up Down Left Right "
     "PgUp PgDn Home End Ins Del F1..F10 CtrlQ CtrlY Space, a single printable character, 'quoted text' typed "
     "character by character, wait:MS (let MS milliseconds of virtual time pass, MS from 0 to 600000, then "
     "type the next key whatever the program is doing) and snap:FILE.png (write the screen at that moment); "
     "the mouse in pixels of the 640 x 350 screen, x from the left (0 to 639) and y from the top (0 to 349): "
     "click:X,Y, dclick:X,Y, rclick:X,Y, drag:X1,Y1:X2,Y2 (the press, four moves along the way and the "
     "release), a drag step by step down:X,Y, move:X,Y and up:X,Y (so that snap: can take a picture in the "
     "middle of it), wheel:N (N notches, -100 to 100 but not 0, negative towards you, about the centre) and "
     "wheel:N@X,Y (with the pointer at X,Y). A number outside its range is an error before anything runs. "
     "Keys and mouse events are otherwise typed only when the program waits for input.",
     true},
    {"--out", "FILE.png", "Write the visible screen at the end as a 640 x 350 indexed PNG.", true},
    {"--text", "", "Print the 25 text rows of the visible page.", true},
    {"--tones", "", "Print one line `tone FREQ Hz TICKS ticks` for each tone sounded.", true},
    {"--max-ms", "N",
     "End the run once N ms of virtual time pass without a key typed, waits included: after the last key, "
     "or while the program is not ready for the next one (default 60000).",
     true},
    {"--utc", "YYYY-MM-DDTHH:MM:SSZ",
     "The night side shows this moment at every drawing, so that pictures with it on come out the same "
     "every time (default: the system clock).",
     true},
    {"--at", "LAT,LON[,MAG]", "The first view, as for kestran.", true},
    {"--find", "NAME", "The first view, as for kestran.", true},
    {"MAPFILE", "", "The map file to load, as for kestran; it and everything after it is taken as one file name.",
     true},
    {"--", "", "Take what follows as the map name, also when it starts with --.", false},
    {"-h, --help", "", "Print the usage, with the folder this run would work in, and end.", false},
    {"--version", "", "Print the version and the licences, and end.", false},
});

constexpr auto kShotExits = std::to_array<ExitStatusHelp>({
    {"0", "when the keys ran out"},
    {"the program's own", "when it ended by itself (Quit)"},
    {"1", "when a picture could not be written"},
    {"2", "for a bad command line"},
    {"3", "when the time limit ended the run before every key was typed"},
});

// The spans refer to the tables above without copying them; those have to stay at namespace scope
// to live as long as this object.
const ProgramHelp kViewer = {
    "kestran",
    "Shows the globe in a window. It works in the folder it is started in when that holds map files (*.ks1), "
    "else in its per-user folder ($XDG_DATA_HOME/kestran), filled from the installed data; Save! writes "
    "KESTRAN.CFG there.",
    kViewerOptions,
    kViewerExits,
    kViewerKeyGroups,
};

// The empty last member has no key groups, which makes UsageText leave out the section on keys.
const ProgramHelp kShot = {
    "kestran-shot",
    "Runs the viewer without a window, with scripted keys and a virtual clock, and reports the screen, its "
    "text and the tones sounded. It works where kestran would: in the current folder when that holds map "
    "files, else in the per-user folder, filled from the installed data.",
    kShotOptions,
    kShotExits,
    {},
};

constexpr size_t kWidth = 79;
// Column where the option descriptions start, counted from 0.
constexpr size_t kOptionIndent = 18;

// Wraps between whole items, so an option is never parted from its value. For kestran the lead
// takes 15 columns and the items for --utc, --at and --find fill the line to 78; [MAPFILE] would
// pass 79 and moves to a second line, indented by 15.
std::string SynopsisLine(const ProgramHelp& help)
{
    std::vector<std::string> items;
    for (const OptionHelp& option : help.options) {
        if (!option.inSynopsis) continue;
        std::string item = "[" + std::string(option.names);
        if (!option.value.empty()) item += " " + std::string(option.value);
        items.push_back(item + "]");
    }
    const std::string lead = "usage: " + std::string(help.name) + " ";
    // `line` repeats the last line of `text` only to measure it, so whatever is added to one must
    // be added to the other.
    std::string text = lead, line = lead;
    for (const std::string& item : items) {
        // The first test keeps an item too long for the width on a fresh line instead of leaving
        // that line empty. The item's trailing space is not counted, since a line break replaces
        // it.
        if (line.size() > lead.size() && line.size() + item.size() > kWidth) {
            text.back() = '\n';
            line = std::string(lead.size(), ' ');
            text += line;
        }
        text += item + " ";
        line += item + " ";
    }
    // Replaces the space after the last item, or the one ending the lead when there are no items.
    text.back() = '\n';
    return text;
}

// `text` after `lead` on the first line, broken at spaces into lines of at
// most `width` columns; the others begin with `indent` spaces.
std::string WrappedText(std::string_view text, std::string lead, size_t indent, size_t width)
{
    std::string out, line = std::move(lead);
    // Tells a line holding a word from one holding just the lead or the indent. The first word
    // gets no space before it and is placed even when it is wider than the line.
    bool wordOnLine = false;
    for (size_t from = 0; from < text.size();) {
        size_t end = text.find(' ', from);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view word = text.substr(from, end - from);
        // After the last word this lies past the end of the text, which stops the loop.
        from = end + 1;
        // Runs of spaces count as one.
        if (word.empty()) continue;
        if (wordOnLine && line.size() + 1 + word.size() > width) {
            out += line + "\n";
            line = std::string(indent, ' ');
            wordOnLine = false;
        }
        if (wordOnLine) line += ' ';
        line += word;
        wordOnLine = true;
    }
    // The last line is still pending here; for an empty text it is the lead alone.
    return out + line + "\n";
}

}  // namespace

const ProgramHelp& ViewerHelp() { return kViewer; }
const ProgramHelp& ShotHelp() { return kShot; }

std::string UsageText(const ProgramHelp& help)
{
    std::string text = SynopsisLine(help) + WrappedText(help.summary, "", 0, kWidth);
    for (const OptionHelp& option : help.options) {
        std::string head = "  " + std::string(option.names);
        if (!option.value.empty()) head += " " + std::string(option.value);
        // Keeps two spaces or more between the option and its description. "  --out FILE.png" has
        // 16 characters and just fits; "  --at LAT,LON[,MAG]" has 20 and gets a line of its own,
        // with the description starting below.
        if (head.size() + 2 <= kOptionIndent) {
            head.resize(kOptionIndent, ' ');
        } else {
            text += head + "\n";
            head = std::string(kOptionIndent, ' ');
        }
        text += WrappedText(option.does, head, kOptionIndent, kWidth);
    }
    if (!help.keyGroups.empty()) {
        text += "Keys on the globe and the mouse (F1 shows them all):\n";
        // These lines go in as KeyHelpLines gives them, without wrapping.
        for (const std::string& line : KeyHelpLines(help.keyGroups)) text += line + "\n";
    }
    // Built as one sentence before wrapping, with semicolons between the entries and a full stop
    // after the last: "Exit status: 0 after Quit; 1 when ...".
    std::string exits = "Exit status:";
    for (size_t i = 0; i < help.exits.size(); ++i)
        exits += " " + std::string(help.exits[i].status) + " " + std::string(help.exits[i].when) +
                 (i + 1 < help.exits.size() ? ";" : ".");
    return text + WrappedText(exits, "", 0, kWidth);
}

std::string ShortUsageText(const ProgramHelp& help)
{
    // SynopsisLine ends with a line break, so the pointer to --help stands on its own line.
    return SynopsisLine(help) + std::string(help.name) + " --help describes the options.\n";
}
