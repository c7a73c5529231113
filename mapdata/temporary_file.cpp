/*
 * Creates, fills and sweeps away files that carry their maker's pid in the name. The sweep parses
 * that pid back out and asks the system whether the process still runs. Failures travel as errno
 * values until they are put into words for the user.
 */
#include "mapdata/temporary_file.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <string_view>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kMark = ".kestran-";
constexpr size_t kRandomLength = 6;  // mkostemp's XXXXXX

// The pid in "<stem>.kestran-<pid>-XXXXXX", or 0 when the name is not of
// this form.
pid_t OwnerPid(std::string_view name, std::string_view stem)
{
    // The last mark counts, so a target whose own name contains the mark still parses.
    const size_t mark = name.rfind(kMark);
    if (mark == std::string_view::npos || mark == 0) return 0;
    if (!stem.empty() && name.substr(0, mark) != stem) return 0;
    const std::string_view rest = name.substr(mark + kMark.size());
    // For "a.dat.kestran-812-a1B2c3" the rest is "812-a1B2c3": the dash is at 3, 10 - 3 - 1 leaves
    // the 6 random letters, and the pid is 812.
    const size_t dash = rest.find('-');
    if (dash == std::string_view::npos || rest.size() - dash - 1 != kRandomLength) return 0;
    pid_t pid = 0;
    const auto [end, ec] = std::from_chars(rest.data(), rest.data() + dash, pid);
    if (ec != std::errc{} || end != rest.data() + dash || pid <= 0) return 0;
    return pid;
}

// Signal 0 only probes; EPERM means the process exists but belongs to someone else. This process's
// own pid counts as not alive, so a sweep also takes files bearing it and has to come before this
// run makes its own there.
bool Alive(pid_t pid) { return pid != ::getpid() && (::kill(pid, 0) == 0 || errno == EPERM); }

}  // namespace

TemporaryFile MakeTemporaryBeside(const std::string& target)
{
    TemporaryFile file;
    file.path = target + std::string(kMark) + std::to_string(::getpid()) + "-XXXXXX";
    // mkostemp overwrites the X's in place, so path then holds the real name.
    file.fd = ::mkostemp(file.path.data(), O_CLOEXEC);
    if (file.fd < 0) file.error = errno;
    return file;
}

int WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        // A write of 0 bytes becomes EIO; otherwise the loop could spin forever.
        if (n <= 0) return n < 0 ? errno : EIO;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return 0;
}

std::vector<std::string> RemoveLeftoverTemporaries(const fs::path& folder, const std::string& stem)
{
    std::vector<std::string> removed;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) return removed;
    for (const auto& entry : it) {
        const std::string name = entry.path().filename().string();
        const pid_t pid = OwnerPid(name, stem);
        if (pid == 0 || Alive(pid)) continue;
        // Never another user's file, nor a link or folder of that name.
        struct stat st;
        // lstat looks at a link itself, not at the file it points to.
        if (::lstat(entry.path().c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
        if (::unlink(entry.path().c_str()) == 0) removed.push_back(name);
    }
    return removed;
}

std::string WriteFailureText(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return "the disk is full";
    case EROFS:
        return "the disk is read-only";
    case EACCES:
    case EPERM:
        return "the folder is read-only";
    case EFBIG:
        return "the file size limit is reached";
    case ENOENT:
    case ENOTDIR:
        return "its folder does not exist";
    case ELOOP:
        return "its links go round in a loop";
    case EIO:
        return "the disk reported an error";
    default:
        return std::strerror(error);
    }
}
