#pragma once
// F1: the keys and the mouse on a screen of their own, over whatever is
// shown, wherever the program waits for a key. Any key or mouse button
// returns to exactly the picture, text, palette, pages and text cursor
// that were there. The rows shown are the screen's HelpRows().

class Screen;

void ShowHelpScreen(Screen& screen);
