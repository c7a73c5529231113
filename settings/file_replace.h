#pragma once
// Replacing a small file so that it is either wholly old or wholly new,
// whatever fails or interrupts the write, and without being led elsewhere
// by a link planted beside it or by another user's link in a shared folder.

#include <unistd.h>

#include <string>
#include <string_view>

// The program's own refusals, beside the errno values of failed steps.
inline constexpr int kLinkNotFollowed = -1;  // another user's link in a shared folder
inline constexpr int kNotAPlainFile = -2;    // a folder, a device, a FIFO ...
inline constexpr int kReadOnlyFile = -3;

// The file a chain of links starting at `path` ends at, even when that
// file does not exist yet (a dangling link names where the file is to be
// kept). A link is followed only where the kernel's protected-symlinks
// rule would follow it, whatever the kernel is set to: when the running
// user owns it, or the folder's owner does, or its folder is not both
// world-writable and sticky (as /tmp is); otherwise kLinkNotFollowed.
// 0, or the errno or refusal that stopped it.
int FollowLinks(const std::string& path, std::string& target);

// Writes `text` into a fresh file of a unique name in the folder of the
// file `path` stands for (FollowLinks), then renames it over that file;
// the link stays. Refuses a file that is not a plain file or is read-only.
// The new file keeps the old one's permissions, and its owner and group
// where the running user may give them (`ownerKept` false when not); a new
// one gets the usual ones for the user. Returns 0, or the errno or refusal
// of the step that failed; then the old file is unchanged and no temporary
// file is left. `syncFile` makes the new text durable before the rename;
// tests give one that fails as a failing disk does.
using SyncFile = int (*)(int fd);
int ReplaceFile(const std::string& path, std::string_view text, bool* ownerKept = nullptr, SyncFile syncFile = ::fsync);

// Why a replacement failed, in the words the status line uses:
// "the disk is full", "the folder is read-only", ...
std::string ReplaceFailureText(int error);
