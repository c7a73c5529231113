#include "settings/settings_file.h"

#include <filesystem>
#include <fstream>
#include <string>

#include "settings/file_replace.h"

namespace {

// The file holds about 150 bytes; anything past this is not ours to read.
constexpr std::streamsize kMaxReadBytes = 64 * 1024;

}  // namespace

std::optional<Settings> ReadSettingsFile()
{
    std::error_code ec;
    const auto size = std::filesystem::file_size(kConfigFileName, ec);
    if (ec || size == 0) {
        if (!ec) std::filesystem::remove(kConfigFileName, ec);
        return std::nullopt;
    }
    std::ifstream in(kConfigFileName, std::ios::binary);
    std::string text(static_cast<size_t>(std::min<std::uintmax_t>(size, kMaxReadBytes)), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    if (text.empty()) return std::nullopt;
    return ParseSettingsText(text);
}

bool SettingsFileExists()
{
    std::error_code ec;
    return std::filesystem::is_regular_file(kConfigFileName, ec);
}

// A failed or interrupted save leaves the previous settings as they were.
int WriteSettingsFile(const Settings& settings) { return ReplaceFile(kConfigFileName, SettingsText(settings)); }
