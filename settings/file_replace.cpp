#include "settings/file_replace.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace {

// More links in a row than this are a loop, as the kernel counts them.
constexpr int kMaxLinkHops = 40;

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a chain of links ends at, even when that file does not exist
// yet (a dangling link names where the settings are to be kept).
int FollowLinks(std::string& path)
{
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
        if (!S_ISLNK(st.st_mode)) return 0;
        std::array<char, PATH_MAX> target;
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size() - 1);
        if (n < 0) return errno;
        const std::string next(target.data(), static_cast<size_t>(n));
        path = next.front() == '/' ? next : FolderOf(path) + "/" + next;
    }
    return ELOOP;
}

// The permissions the replacement gets: the old file's, or those a newly
// created file would have.
int ModeFor(const std::string& path, mode_t& mode)
{
    struct stat st;
    if (::stat(path.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
        return 0;
    }
    if (errno != ENOENT) return errno;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
    return 0;
}

int WriteAll(int fd, std::string_view text)
{
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return EIO;
        done += static_cast<size_t>(n);
    }
    return 0;
}

// Fills the open temporary file; the first error wins.
int Fill(int fd, std::string_view text, mode_t mode)
{
    if (::fchmod(fd, mode) != 0) return errno;
    if (const int error = WriteAll(fd, text)) return error;
    if (::fsync(fd) != 0) return errno;
    return 0;
}

}  // namespace

int ReplaceFile(const std::string& path, std::string_view text)
{
    std::string target = path;
    if (const int error = FollowLinks(target)) return error;
    mode_t mode = 0;
    if (const int error = ModeFor(target, mode)) return error;

    // mkostemp creates the name exclusively, so nothing planted under it,
    // link or file, is ever opened.
    std::string temporary = target + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return errno;
    int error = Fill(fd, text, mode);
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        return error;
    }
    // Make the rename itself durable; a failure here no longer loses data.
    if (const int dir = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return 0;
}

std::string ReplaceFailureText(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT: return "the disk is full";
    case EROFS: return "the disk is read-only";
    case EACCES:
    case EPERM: return "the folder is read-only";
    case EFBIG: return "the file size limit is reached";
    case ENOENT:
    case ENOTDIR: return "its folder does not exist";
    case ELOOP: return "its links go round in a loop";
    case EIO: return "the disk reported an error";
    default: return std::strerror(error);
    }
}
