#pragma once
// A mouse event as every backend delivers it: in pixels of the 640 x 350
// picture (x from the left, y from the top), whatever the window's size.
// The backends report only what the program uses: left and right presses
// (with the count of a double-click), movement with the left button held,
// the left button's release and wheel notches.

#include <deque>
#include <optional>
#include <string>

struct MouseEvent {
    enum class Kind { Press, Move, Release, Wheel };
    Kind kind = Kind::Press;
    int x = 0;
    int y = 0;
    int clicks = 1;      // Press: 2 for the second press of a double-click
    bool right = false;  // Press: the right button
    int notches = 0;     // Wheel: positive away from the user
    bool operator==(const MouseEvent&) const = default;
};

// A key string in ReadKey form, or a mouse event, or nothing.
struct InputEvent {
    std::string key;
    std::optional<MouseEvent> mouse;
    bool Empty() const { return key.empty() && !mouse; }
};

// The oldest event a backend holds, taken from its queue; nothing when the
// queue is empty.
inline std::optional<MouseEvent> TakeOldest(std::deque<MouseEvent>& queue)
{
    if (queue.empty()) return std::nullopt;
    const MouseEvent event = queue.front();
    queue.pop_front();
    return event;
}
