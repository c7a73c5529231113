#pragma once
// Menu commands that change how the globe is drawn: the Grid menu, the
// colour editor behind the Color menu, and Rotate, Stars, Scale and Aspect
// of the Special menu. Each returns true when the menu is to be left.

struct ProgramState;

bool ToggleGridStatus(ProgramState& s);
bool ToggleGridLabels(ProgramState& s);
bool ToggleGridDefine(ProgramState& s);
bool GridSpacingPrompts(ProgramState& s);
bool UpdateGrid(ProgramState& s);

// Class `item` (1..8) of the Color menu.
bool EditClassColour(ProgramState& s, int item);

bool RotateCommand(ProgramState& s);
bool StarsCommand(ProgramState& s);
bool ScaleCommand(ProgramState& s);
bool AspectCommand(ProgramState& s);

// The colour after one key of the colour editor: Up and Down step through
// 0..62 and wrap; other keys keep it.
int NextEditorColour(int colour, bool up, bool down);
