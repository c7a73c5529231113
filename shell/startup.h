#pragma once
// From the first statement to the first pass of the main loop: settings,
// name codes, the welcome screen, the display check, the map, the opening
// animation and the first detailed view. The fatal exits end the program
// with a message in text mode (ProgramExit 1).

#include <string>

#include "shell/program.h"

struct ProgramState;

void RunStartup(ProgramState& s, const std::string& mapArgument, const StartView& start = {});

// The steps, in order, for callers and tests that need only some of them.
void SetStartValues(ProgramState& s);
void BuildCircleTable(ProgramState& s);
void CheckDisplay(ProgramState& s);
void LoadStartupMap(ProgramState& s, const std::string& mapArgument);
// Centres the view as the start options ask, once the map is loaded; a
// place not found is said on the row above the start-up prompt.
void ApplyStartView(ProgramState& s, const StartView& start);
// The window's title: the map and the two keys to know.
void ShowMapInTitle(ProgramState& s);
void WaitForReturn(ProgramState& s);
void PlayOpeningAnimation(ProgramState& s);
void DrawFirstView(ProgramState& s);

// Steps of the opening animation, and the pause between two of them.
inline constexpr int kDiscCount = 14;
inline constexpr float kAnimationStepSeconds = 0.04f;
