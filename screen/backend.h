#pragma once
// The one narrow interface between the display model and the outside world.
// A backend presents the visible picture, delivers key strings and mouse events, sounds tones
// and tells the time. It knows nothing of the program above the Screen.

#include <cstdint>
#include <optional>
#include <string>

#include "screen/mouse_event.h"

class Screen;

// Thrown to end the program from anywhere (Quit, fatal start-up errors,
// a closed window). main() catches it and exits with `status`.
struct ProgramExit {
    int status = 0;
};

// Thrown by a backend from PollKey when the user ended the program from
// outside it (the window closed, a signal from the terminal): the program
// then ends as Quit does, with its goodbye line and status 0.
struct StopRequest {};

class Backend {
public:
    virtual ~Backend() = default;

    // Called by Screen::ReadKey each time the program polls the keyboard.
    // May show the visible page of `screen` (at most once per display
    // refresh), may sleep when nothing happens, and returns one waiting key
    // string in ReadKey form ("" when none is waiting).
    virtual std::string PollKey(const Screen& screen) = 0;

    // Called by Screen right after PollKey found no key: one waiting mouse
    // event, oldest first. Events and keys come out in the order they came.
    virtual std::optional<MouseEvent> PollMouse() { return std::nullopt; }

    // A square-wave tone; `ticks` are clock ticks of 1/18.2 s.
    virtual void Tone(float frequencyHz, float ticks) = 0;

    // Monotonic seconds since the backend started.
    virtual double Seconds() = 0;

    // Called when the program exchanges the pages: the window backend waits
    // for the next display refresh so animation runs at display rate.
    virtual void PageFlip(const Screen& screen) { (void)screen; }

    // Called when the map changes: the window's title.
    virtual void SetTitle(const std::string& title) { (void)title; }

    // Adapter class reported by DetectAdapter (5: graphics mode available).
    virtual int AdapterClass() const { return 5; }
};
