#pragma once
// The program's own temporary files: made exclusively beside the file they
// are to replace, so that nothing planted under a name (a link, a file) is
// ever opened, and named after the process that made them, so that what a
// killed run left behind can be told from a file of the user's and from a
// temporary file of a run still going. The fill of the per-user folder
// and Save! write through them, with the helpers below.
//   <target>.kestran-<pid>-XXXXXX

#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// A file descriptor closed whatever way its scope is left.
struct OpenFile {
    explicit OpenFile(int descriptor) : fd(descriptor) {}
    ~OpenFile()
    {
        if (fd >= 0) ::close(fd);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int fd;
};

struct TemporaryFile {
    int fd = -1;  // open for writing, or -1 with `error` set
    int error = 0;
    std::string path;
};

// Creates a new file of a fresh name beside `target` (mode 0600).
TemporaryFile MakeTemporaryBeside(const std::string& target);

// Writes all of `bytes`, going on after interruptions; 0, or the errno of
// the write that failed.
int WriteAll(int fd, std::string_view bytes);

// Removes from `folder` the temporary files of this naming that belong to
// no living process and are regular files of the running user; with a
// non-empty `stem` only those beside the file of that name. The names of
// those removed.
std::vector<std::string> RemoveLeftoverTemporaries(const std::filesystem::path& folder, const std::string& stem = "");

// Why writing a file failed, in the user's words: "the disk is full",
// "the folder is read-only", ...
std::string WriteFailureText(int error);
