#include "settings/file_replace.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "mapdata/temporary_file.h"

namespace {

// More links in a row than this are a loop, as the kernel counts them.
constexpr int kMaxLinkHops = 40;

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The protected-symlinks rule for a link in `folder`.
bool MayFollow(const struct stat& link, const std::string& folder)
{
    if (link.st_uid == ::geteuid()) return true;
    struct stat dir;
    if (::stat(folder.c_str(), &dir) != 0) return false;
    const bool shared = (dir.st_mode & S_ISVTX) != 0 && (dir.st_mode & S_IWOTH) != 0;
    return !shared || dir.st_uid == link.st_uid;
}

// What the replacement takes over from the file it replaces.
struct OldFile {
    mode_t mode = 0;
    bool exists = false;
    uid_t owner = 0;
    gid_t group = 0;
};

int Examine(const std::string& path, OldFile& old)
{
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) return kNotAPlainFile;
        // access() alone would let root replace a file marked read-only.
        if ((st.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0) return kReadOnlyFile;
        old = {static_cast<mode_t>(st.st_mode & 07777), true, st.st_uid, st.st_gid};
        return 0;
    }
    if (errno != ENOENT) return errno;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    old.mode = 0666 & ~mask;
    return 0;
}

// Fills the open temporary file; the first error wins. The owner goes
// first: a change of owner may clear permission bits.
int Fill(int fd, std::string_view text, const OldFile& old, bool& ownerKept, SyncFile syncFile)
{
    const bool ownedElsewhere = old.exists && (old.owner != ::geteuid() || old.group != ::getegid());
    ownerKept = !ownedElsewhere || ::fchown(fd, old.owner, old.group) == 0;
    if (::fchmod(fd, old.mode) != 0) return errno;
    if (const int error = WriteAll(fd, text)) return error;
    if (syncFile(fd) != 0) return errno;
    return 0;
}

}  // namespace

int FollowLinks(const std::string& path, std::string& target)
{
    target = path;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat st;
        if (::lstat(target.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
        if (!S_ISLNK(st.st_mode)) return 0;
        if (!MayFollow(st, FolderOf(target))) return kLinkNotFollowed;
        std::array<char, PATH_MAX> next;
        const ssize_t n = ::readlink(target.c_str(), next.data(), next.size() - 1);
        if (n <= 0) return n < 0 ? errno : ENOENT;
        const std::string link(next.data(), static_cast<size_t>(n));
        target = link.front() == '/' ? link : FolderOf(target) + "/" + link;
    }
    return ELOOP;
}

int ReplaceFile(const std::string& path, std::string_view text, bool* ownerKept, SyncFile syncFile)
{
    std::string target;
    if (const int error = FollowLinks(path, target)) return error;
    OldFile old;
    if (const int error = Examine(target, old)) return error;

    TemporaryFile temporary = MakeTemporaryBeside(target);
    if (temporary.fd < 0) return temporary.error;
    bool kept = true;
    int error = Fill(temporary.fd, text, old, kept, syncFile);
    if (::close(temporary.fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(temporary.path.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.path.c_str());
        return error;
    }
    if (ownerKept) *ownerKept = kept;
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
    case kLinkNotFollowed:
        return "it is another user's link in a shared folder";
    case kNotAPlainFile:
        return "it is not a plain file";
    case kReadOnlyFile:
        return "it is read-only";
    default:
        return WriteFailureText(error);
    }
}
