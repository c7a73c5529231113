#include "settings/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "settings/settings_text.h"
#include "shell/program_state.h"

namespace {

// The file holds about 150 bytes; anything past this is not ours to read.
constexpr std::streamsize kMaxReadBytes = 64 * 1024;

bool WriteAll(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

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

// The new text goes into a file beside the old one, reaches the disk, and
// only then replaces the old file in one rename: a failed or interrupted
// save leaves the previous settings as they were.
bool SaveSettings(const ProgramState& s)
{
    const std::string text = SettingsText(SettingsOf(s));
    const std::string temporary = std::string(kConfigFileName) + ".new";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), kConfigFileName) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    // Make the rename itself durable; a failure here no longer loses data.
    if (const int dir = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}
