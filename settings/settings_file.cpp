#include "settings/settings_file.h"

#include <filesystem>
#include <fstream>
#include <string>

#include "settings/file_replace.h"
#include "settings/settings_text.h"
#include "shell/program_state.h"

namespace {

// The file holds about 150 bytes; anything past this is not ours to read.
constexpr std::streamsize kMaxReadBytes = 64 * 1024;

}  // namespace

void LoadSettings(ProgramState& s)
{
    std::error_code ec;
    const auto size = std::filesystem::file_size(kConfigFileName, ec);
    if (ec || size == 0) {
        // An empty file is removed, as if it had never been written.
        if (!ec) std::filesystem::remove(kConfigFileName, ec);
        ApplyDefaultSettings(s);
        return;
    }
    std::ifstream in(kConfigFileName, std::ios::binary);
    std::string text(static_cast<size_t>(std::min<std::uintmax_t>(size, kMaxReadBytes)), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    if (text.empty()) {
        ApplyDefaultSettings(s);
        return;
    }
    ApplySettings(ParseSettingsText(text), s);
}

bool SettingsFileExists()
{
    std::error_code ec;
    return std::filesystem::is_regular_file(kConfigFileName, ec);
}

// A failed or interrupted save leaves the previous settings as they were.
int SaveSettings(const ProgramState& s) { return ReplaceFile(kConfigFileName, SettingsText(SettingsOf(s))); }
