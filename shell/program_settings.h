#pragma once
// The settings file's values in the program state: taken from it at
// start-up, given to it by Save!.

#include "settings/settings_text.h"

struct ProgramState;

Settings SettingsOf(const ProgramState& s);
// Puts the values into the state; the centre longitude follows the spin.
void ApplySettings(const Settings& settings, ProgramState& s);
// What starting without a settings file sets: the defaults, with the
// centre at 30 N, 90 W. The scale and stars switches are left alone.
void ApplyDefaultSettings(ProgramState& s);

// Applies the settings file, or the defaults when there is none; what the
// user should know of how it was read goes to settingsNote.
void LoadSettings(ProgramState& s);
// 0, or the errno or refusal of the failure (settings/settings_file.h).
int SaveSettings(const ProgramState& s, bool* ownerKept = nullptr);
