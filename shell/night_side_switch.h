#pragma once
// The N key of the main loop: the night side on or off.

struct ProgramState;

// Flips the switch, draws the detailed map again and says on the status
// line which way it went.
void SwitchNightSide(ProgramState& s);
