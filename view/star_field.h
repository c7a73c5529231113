#pragma once
// Random dots behind the globe, fixed on the screen.

struct ProgramState;

// form 0 plots 501 dots directly; any other form rebuilds the star table.
void GenerateStars(ProgramState& s, int form, float halfWidth, float halfHeight);
void DrawStars(ProgramState& s);
