#include "settings/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "mapdata/temporary_file.h"
#include "settings/file_replace.h"

namespace {

namespace fs = std::filesystem;

// The file holds about 150 bytes; anything past this is not ours to read.
constexpr size_t kMaxReadBytes = 64 * 1024;
// More values brought within limits than this are counted, not named, so
// the note fits its row.
constexpr size_t kMaxNamedValues = 2;

std::string AdjustedNote(const std::vector<std::string>& adjusted)
{
    std::string names;
    if (adjusted.size() > kMaxNamedValues) {
        names = std::to_string(adjusted.size()) + " values";
    } else {
        for (const auto& name : adjusted) names += (names.empty() ? "" : " and ") + name;
    }
    return std::string(kConfigFileName) + ": " + names + " set as near as allowed";
}

}  // namespace

SettingsFileReading ReadSettingsFile()
{
    std::string target;
    const int refused = FollowLinks(kConfigFileName, target);
    if (refused == kLinkNotFollowed)
        return {std::nullopt, std::string(kConfigFileName) + " is another user's link in a shared folder: not used"};
    if (refused != 0) return {};
    const fs::path path(target);
    RemoveLeftoverTemporaries(path.has_parent_path() ? path.parent_path() : fs::path("."), path.filename().string());

    // Without blocking, so that a FIFO planted there cannot hold the start.
    const OpenFile file(::open(target.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st;
    if (file.fd < 0 || ::fstat(file.fd, &st) != 0) return {};
    if (!S_ISREG(st.st_mode)) return {std::nullopt, std::string(kConfigFileName) + " is not a plain file: not used"};
    std::string text(std::min<size_t>(static_cast<size_t>(st.st_size), kMaxReadBytes), '\0');
    const ssize_t n = text.empty() ? 0 : ::read(file.fd, text.data(), text.size());
    text.resize(static_cast<size_t>(std::max<ssize_t>(n, 0)));
    if (st.st_size == 0) {
        std::error_code ec;
        fs::remove(kConfigFileName, ec);
    }
    if (text.empty()) return {};
    std::vector<std::string> adjusted;
    SettingsFileReading reading{ParseSettingsText(text, &adjusted), {}};
    if (!adjusted.empty()) reading.note = AdjustedNote(adjusted);
    return reading;
}

bool SettingsFileExists()
{
    std::error_code ec;
    return std::filesystem::is_regular_file(kConfigFileName, ec);
}

// A failed or interrupted save leaves the previous settings as they were.
int WriteSettingsFile(const Settings& settings, bool* ownerKept)
{
    return ReplaceFile(kConfigFileName, SettingsText(settings), ownerKept);
}
