#include "mapdata/map_file_list.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "mapdata/data_file.h"

namespace fs = std::filesystem;

namespace {

// The names as the directory holds them.
std::vector<std::string> MatchingNames(const std::string& pattern)
{
    std::vector<std::string> names;
    const fs::path path(pattern);
    const fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
    const std::string leaf = path.filename().string();
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec) return names;
    for (const auto& entry : it) {
        const std::string name = entry.path().filename().string();
        if (!MatchesPattern(name, leaf)) continue;
        std::error_code typeError;
        if (!entry.is_regular_file(typeError)) continue;
        names.push_back(name);
    }
    return names;
}

}  // namespace

// Names of the directory's regular files matching the pattern, upper-cased
// as DOS reported them and sorted, so the list does not depend on the
// order the file system happens to keep.
std::vector<std::string> FindFiles(const std::string& pattern)
{
    std::vector<std::string> names = MatchingNames(pattern);
    const auto byUpper = [](const std::string& a, const std::string& b) {
        const std::string ua = UpperCase(a), ub = UpperCase(b);
        return ua != ub ? ua < ub : a < b;
    };
    std::sort(names.begin(), names.end(), byUpper);
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string upper = UpperCase(names[i]);
        const bool twin =
            (i > 0 && UpperCase(names[i - 1]) == upper) || (i + 1 < names.size() && UpperCase(names[i + 1]) == upper);
        if (!twin) names[i] = upper;
    }
    return names;
}

int CountFiles(const std::string& pattern) { return static_cast<int>(FindFiles(pattern).size()); }

std::vector<std::string>::const_iterator FindListed(const std::vector<std::string>& files, const std::string& name)
{
    const auto own = std::find(files.begin(), files.end(), name);
    return own != files.end() ? own : std::find(files.begin(), files.end(), UpperCase(name));
}
