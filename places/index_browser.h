#pragma once
// The index browser: the place index one page of 88 names at a time, in
// four framed columns, with a marker moved by the arrow keys, paging,
// jumps to a letter or a page number, and the marked entry described on
// the status line.

#include <optional>

#include "places/place_index.h"
#include "places/place_prompt.h"
#include "screen/display.h"

struct BrowsedPlace {
    Place place;  // the accepted entry (the target of a cross-reference)
    ViewTarget target;
};

// What the browser takes from the picture it covers: the feature levels of
// the map (names of the groups it does not cover are dimmed), the tint of
// the menu band, which its top row wears too (a red band without one), and
// the attribute the dimmed names borrow (its palette entry is the
// browser's until the caller restores it).
struct BrowserLook {
    int featureLevels = 0;
    Block bandTint;
    int dimmedAttr = 0;
};

// Runs the browser on the cleared visible page until Enter accepts an entry
// or Esc leaves; Enter is then the prompt's last key. Pages past the last
// entry list empty names and Enter there does nothing. Taking the accepted
// entry's magnification is the caller's.
std::optional<BrowsedPlace> IndexBrowser(PlacePrompt& prompt, const BrowserLook& look);
