#pragma once
// The backend of the desktop program: the visible page in a resizable
// window, keys from the keyboard, tones through the sound device.
//
// The picture is shown whenever the program polls for keys, at most once
// per display refresh; page exchanges are paced to 60 a second (and to the
// display's refresh when that is slower), so animation runs at the same
// speed on every monitor. While the window is minimised or hidden the
// program sleeps at its next poll or page exchange and draws nothing. Mouse
// events come in picture pixels. When the program keeps polling with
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
    std::optional<MouseEvent> PollMouse() override;
    void SetTitle(const std::string& title) override;
    void Tone(float frequencyHz, float ticks) override;
    double Seconds() override;
    void PageFlip(const Screen& screen) override;

    struct Impl;

private:
    explicit SdlWindowBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};
