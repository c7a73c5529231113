#include "places/name_code_file.h"

namespace {

// Lines end in CR LF; a bare LF is taken as well, and a last line without
// an ending still counts. Nothing after the last line ending is a line.
std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

}  // namespace

// An empty line is a separator and the line after it is always a name, even
// an empty one: two separators in a row give one empty name. A file that
// breaks the limits is refused as a whole, since the codes of the index
// would no longer mean what they were written for.
NameCodeParse ParseNameCodes(std::string_view text)
{
    NameCodeParse out;
    NameCodeTable table;
    const auto lines = SplitLines(text);
    int separators = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        const int code = static_cast<int>(table.names.size());
        if (line.empty()) {
            if (++separators > kMaxNameGroups) {
                out.problem = "has more than 5 groups";
                return out;
            }
            if (i + 1 == lines.size()) {
                out.problem = "ends with an empty line";
                return out;
            }
            table.groups[separators - 1] = code;
            line = lines[++i];
        }
        if (code > kMaxNameCodes) {
            out.problem = "has more than 255 names";
            return out;
        }
        if (line.size() > static_cast<size_t>(kMaxNameLength)) {
            out.problem = "has a name longer than 60 characters";
            return out;
        }
        table.names.emplace_back(line);
    }
    out.table = std::move(table);
    return out;
}

std::string WriteNameCodes(const std::vector<std::vector<std::string>>& groups)
{
    std::string text;
    for (const auto& group : groups) {
        text += "\r\n";
        for (const auto& name : group) text += name + "\r\n";
    }
    return text;
}
