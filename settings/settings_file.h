#pragma once
// The user's choices in KESTRAN.CFG: read once at start-up, written by Save!.

struct ProgramState;

void LoadSettings(ProgramState& s);
// Whether there is a settings file the start-up values came from.
bool SettingsFileExists();
// Replaces the file atomically (settings/file_replace.h); 0, or the errno
// of the failure, when the old file is kept.
int SaveSettings(const ProgramState& s);
