#pragma once
// The user's choices in KESTRAN.CFG: read once at start-up, written by Save!.

#include <optional>
#include <string>

#include "settings/settings_text.h"

inline constexpr char kConfigFileName[] = "KESTRAN.CFG";

struct SettingsFileReading {
    // Nothing when there is no file, it is empty (an empty file is removed,
    // as if it had never been written) or it is not read (see `note`).
    std::optional<Settings> settings;
    // For the user, when the file was not read as it stands: why it was
    // not read, or which of its values were brought within their limits.
    std::string note;
};

// Reads the file, through a link only where a save would write through it
// (settings/file_replace.h); removes what killed saves left beside it.
SettingsFileReading ReadSettingsFile();
// Whether there is a settings file the start-up values came from.
bool SettingsFileExists();
// Replaces the file atomically (settings/file_replace.h); 0, or the errno
// or refusal of the failure, when the old file is kept.
int WriteSettingsFile(const Settings& settings, bool* ownerKept = nullptr);
