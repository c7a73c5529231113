#pragma once
// The backend of the web page: the visible page painted into the page's
// canvas (Module.canvas, 640 x 350, scaled by the page), keys from the
// canvas's events while it has the focus (F6 hands the focus to the page),
// the mouse from the page's events (the mouse as the window has it; the
// page turns touch into mouse and key events), the
// title as the page's, tones through Web Audio, the clock from the
// browser's monotonic time.
//
// The program's loops block, and the page has one thread. So the backend
// gives the browser its turn (Asyncify) wherever the program waits: a poll
// that finds the program idle sleeps until a key arrives or 50 ms have
// passed, a page exchange waits for the next animation frame (at most 60
// exchanges a second, whatever the display's refresh), a program that
// watches the clock without polling yields once per frame, and a long
// stretch of work that polls yields now and then. The picture is painted
// before each of these.
//
// The steps of a script (the page address's keys=) are played as the
// headless backend plays them (ScriptPlayer): a key or mouse step only when
// the program is idle (it polled twice in a row, found nothing waiting and
// drew nothing in between, outside a view being composed), a wait step on
// the page's clock, a snap step keeps the picture in window.kestranSnaps.
// The page's own keys and mouse count once the script is used up. From
// then on the page's window.kestranIdle is true whenever the program waits
// for input with nothing left;
// window.kestranIdleAtMs says when that last began (on the page's clock)
// and window.kestranBusyMs how long the program worked on the last key, the
// time it gave to the browser not counted.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "screen/backend.h"
#include "screen/key_script.h"

class WebBackend : public Backend {
public:
    // `onIdle` runs each time the program comes to wait for input.
    WebBackend(std::vector<ScriptStep> script, std::function<void()> onIdle);
    ~WebBackend() override;

    std::string PollKey(const Screen& screen) override;
    std::optional<MouseEvent> PollMouse() override;
    void SetTitle(const std::string& title) override;
    void Tone(float frequencyHz, float ticks) override;
    double Seconds() override;
    void PageFlip(const Screen& screen) override;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};
