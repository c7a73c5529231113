#pragma once
// The backend of the desktop program: the visible page in a resizable
// window, keys from the keyboard, tones through the sound device.
//
// The picture is shown whenever the program polls for keys, at most once
// per display refresh; a page exchange waits for the next refresh, so
// animation runs at display rate. When the program keeps polling with
// nothing drawn and no key waiting, the backend sleeps until an event or
// the next refresh instead of letting it spin. Closing the window, SIGINT,
// SIGTERM and SIGHUP end the program at its next poll, as Quit does.

#include <memory>
#include <string>

#include "screen/backend.h"

class SdlWindowBackend : public Backend {
public:
    // Opens the window (and the sound device when there is one); null with
    // the reason in `error` when no window can be opened.
    static std::unique_ptr<SdlWindowBackend> Open(std::string& error);
    ~SdlWindowBackend() override;

    std::string PollKey(const Screen& screen) override;
    void Tone(float frequencyHz, float ticks) override;
    double Seconds() override;
    void PageFlip(const Screen& screen) override;

    struct Impl;

private:
    explicit SdlWindowBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};
