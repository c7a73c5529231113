#pragma once
// Replacing a small file so that it is either wholly old or wholly new,
// whatever fails or interrupts the write, and without being led elsewhere
// by a link planted beside it.

#include <string>
#include <string_view>

// Writes `text` into a fresh file of a unique name in the folder of the
// file `path` stands for, then renames it over that file. When `path` is a
// link the file it points to is replaced, in its own folder, and the link
// stays. The new file keeps the old one's permissions (a new one gets the
// usual ones for the user). Returns 0, or the errno of the step that failed;
// then the old file is unchanged and no temporary file is left.
int ReplaceFile(const std::string& path, std::string_view text);

// Why a replacement failed, in the words the status line uses:
// "the disk is full", "the folder is read-only", ...
std::string ReplaceFailureText(int error);
