#pragma once
// The keys a drawing reads between its steps: whether a key ends it, and
// the key it read, which the caller acts on.

#include <string>

struct KeyStop {
    // A key read between the detailed map's steps ends it, unless the map
    // is to be drawn to the end.
    bool drawToEnd = false;
    // A key ends the grid lines too, except while the globe turns by
    // itself; a key read between the map's steps makes it end them.
    bool keyEndsGrid = true;
    // The last key read, empty when none; a key read earlier in the drawing
    // stays when no other follows it.
    std::string key;
    // A key was read between the map's steps.
    bool stepKeyRead = false;
};
