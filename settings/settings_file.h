#pragma once
// The user's choices in KESTRAN.CFG: read once at start-up, written by Save!.

struct ProgramState;

void LoadSettings(ProgramState& s);
// Replaces the file atomically; false (old file kept) when writing failed.
bool SaveSettings(const ProgramState& s);
