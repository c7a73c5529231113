#pragma once
// The index browser: the place index one page of 88 names at a time, in
// four framed columns, with a marker moved by the arrow keys, paging,
// jumps to a letter or a page number, and the marked entry described on
// the status line.

#include <optional>

#include "places/place_index.h"

struct ProgramState;

struct BrowsedPlace {
    Place place;  // the accepted entry (the target of a cross-reference)
    ViewTarget target;
};

// Runs the browser on the cleared visible page until Enter accepts an entry
// or Esc leaves. On acceptance of an entry whose magnification is not 0 the
// view magnification becomes it, clamped by SetMagnification. Pages past
// the last entry list empty names and Enter there does nothing.
std::optional<BrowsedPlace> IndexBrowser(ProgramState& s);

// The browser as the menu runs it: keeps the shown picture on the other
// page, browses, then brings back the picture, the background colour and
// the grid colour whichever way the browser was left.
std::optional<BrowsedPlace> BrowseIndex(ProgramState& s);
