#pragma once
// F1, wherever the program waits for a key: the rows the program handed
// the screen (Screen::SetHelpRows; the shell describes its keys and the
// mouse) on a screen of their own, over whatever is shown. Any key or
// mouse button returns to exactly the picture, text, palette, pages and
// text cursor that were there.

class Screen;

void ShowHelpScreen(Screen& screen);
