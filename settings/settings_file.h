#pragma once
// The user's choices in KESTRAN.CFG: read once at start-up, written by Save!.

#include <optional>

#include "settings/settings_text.h"

inline constexpr char kConfigFileName[] = "KESTRAN.CFG";

// The values of the file; nothing when there is no file or it is empty (an
// empty file is removed, as if it had never been written).
std::optional<Settings> ReadSettingsFile();
// Whether there is a settings file the start-up values came from.
bool SettingsFileExists();
// Replaces the file atomically (settings/file_replace.h); 0, or the errno
// of the failure, when the old file is kept.
int WriteSettingsFile(const Settings& settings);
