#pragma once
// A mouse event as every backend delivers it: in pixels of the 640 x 350
// picture (x from the left, y from the top), whatever the window's size.
// The backends report only what the program uses: left and right presses
// (with the count of a double-click), movement with the left button held,
// the left button's release and wheel notches with the pointer's place.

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

    // Wheel: x and y are kNoPlace where the pointer's place is not known;
    // the wheel then zooms about the middle of the picture.
    static constexpr int kNoPlace = -1;
    bool Placed() const { return x != kNoPlace && y != kNoPlace; }
};

// Moves of a drag and wheel notches that piled up while the program was busy
// become one event, so that the picture follows the hand and not its past:
// a move is where the pointer is now, notches add up about where it is now.
// False when `next` cannot be merged into `into`.
inline bool MergeMouse(MouseEvent& into, const MouseEvent& next)
{
    if (into.kind != next.kind) return false;
    if (into.kind == MouseEvent::Kind::Move) {
        into = next;
        return true;
    }
    if (into.kind != MouseEvent::Kind::Wheel) return false;
    into.notches += next.notches;
    into.x = next.x;
    into.y = next.y;
    return true;
}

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
