/*
 * Turns a one-byte name code into its text and into the bit of its group, and loads the table both
 * lookups work on. Loading returns a parsed table or throws: a bad file status or a parser
 * complaint becomes a phrase, which one shared ending prints before it ends the program. Callers
 * therefore have no error result to test.
 */
#include "places/name_codes.h"

#include "mapdata/data_file.h"
#include "places/name_code_file.h"
#include "screen/attributes.h"
#include "screen/backend.h"
#include "screen/display.h"

const std::string& NameCodeTable::Name(int code) const
{
    // Static, so that the reference returned for an unknown code outlives the call.
    static const std::string empty;
    if (code < 0 || code >= static_cast<int>(names.size())) return empty;
    return names[code];
}

// g[1] to g[4] are the first codes of the second to fifth groups; g[0] takes no part. With g[1] =
// 50 and g[2] = 90, code 49 gives 1 and code 50 gives 2.
int GroupBit(const NameCodeTable& table, int code)
{
    const auto& g = table.groups;
    if (code == 0) return 0;
    if (code >= 1 && code <= g[1] - 1) return 1;
    if (code >= g[1] && code <= g[2] - 1) return 2;
    if (code >= g[2] && code <= g[3] - 1) return 4;
    if (code >= g[3] && code <= g[4] - 1) return 8;
    if (code >= g[4]) return 16;
    return 0;
}

NameCodeTable LoadNameCodes(Screen& screen)
{
    const DataFileContents contents = ReadDataFile(kNameCodeFile, kMaxNameCodeFileBytes);
    std::string problem;
    switch (contents.status) {
    case DataFileStatus::Missing:
        problem = "was not found";
        break;
    case DataFileStatus::Unreadable:
        problem = "cannot be read";
        break;
    case DataFileStatus::TooLarge:
        problem = "is too large to be a name-code table";
        break;
    case DataFileStatus::Read: {
        const auto& bytes = contents.bytes;
        NameCodeParse parse =
            ParseNameCodes(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        if (parse.table) return std::move(*parse.table);
        problem = parse.problem;
        break;
    }
    }
    const std::string message = std::string("Name code file '") + kNameCodeFile + "' " + problem + "...aborting";
    screen.SetScreenMode(ScreenMode::Text);
    screen.SetTextColor(kWhiteAttr, kRedAttr);
    screen.PrintText(message);
    screen.SetTextColor(kLightGreyAttr, kBlueAttr);
    screen.PrintText("", true);
    throw ProgramExit{1};
}
