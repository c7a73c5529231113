#pragma once
// From the first statement to the first pass of the main loop: settings,
// name codes, the welcome screen, the display check, the map, the opening
// animation and the first detailed view. The fatal exits end the program
// with a message in text mode (ProgramExit 1).

#include <string>

struct ProgramState;

void RunStartup(ProgramState& s, const std::string& mapArgument);

// The steps, in order, for callers and tests that need only some of them.
void SetStartValues(ProgramState& s);
void BuildCircleTable(ProgramState& s);
void CheckDisplay(ProgramState& s);
void LoadStartupMap(ProgramState& s, const std::string& mapArgument);
void WaitForReturn(ProgramState& s);
void PlayOpeningAnimation(ProgramState& s);
void DrawFirstView(ProgramState& s);

// Pause between two steps of the opening animation.
inline constexpr float kAnimationStepSeconds = 0.04f;
