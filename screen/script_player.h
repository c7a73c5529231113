#pragma once
// Plays a key script into a backend, as kestran-shot plays it: a key or
// mouse step is typed only when the backend finds the program idle, a wait
// step lets its milliseconds pass on the backend's clock and then lets the
// next step in whatever the program is doing, a snap step is taken at once.
// The headless runner and the web page play their scripts with it, so a
// script means the same in both.

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "screen/key_script.h"

class ScriptPlayer {
public:
    using StepHandler = std::function<void(const ScriptStep&)>;

    explicit ScriptPlayer(std::vector<ScriptStep> script) : script_(std::move(script)) {}

    // Ends a wait step whose time is over; true when one just ended.
    bool EndWait(double nowMs);

    // Plays the steps that may run at `nowMs`: wait steps begin, snap steps
    // go to `snap`, and when the program is `idle` (or a wait just ended)
    // one key or mouse step goes to `type`.
    void Play(double nowMs, bool idle, const StepHandler& snap, const StepHandler& type);

    bool Done() const { return next_ >= script_.size() && !Waiting(); }
    bool Waiting() const { return waitUntilMs_ >= 0; }
    // A wait has ended and no key has gone in since.
    bool Released() const { return released_; }

private:
    std::vector<ScriptStep> script_;
    size_t next_ = 0;
    double waitUntilMs_ = -1;
    bool released_ = false;
};
