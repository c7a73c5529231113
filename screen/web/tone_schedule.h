#pragma once
// The speaker for a sound output that plays each tone at a set time (the
// browser's Web Audio): tones sound one after another in the order they
// come, as with ToneQueue, and the sound waiting to be played is bounded
// the same way.

#include <optional>

struct ScheduledTone {
    double startSeconds = 0;  // on the sound output's clock
    double seconds = 0;
    bool audible = true;  // false: a pause of that length (outside hearing)
};

class ToneSchedule {
public:
    explicit ToneSchedule(double maxQueuedSeconds = 3);

    // When the tone plays, given the output's clock now; nothing when it is
    // dropped (too much waiting, or no duration).
    std::optional<ScheduledTone> Add(double nowSeconds, float frequencyHz, float ticks);

private:
    double maxQueuedSeconds_;
    double endSeconds_ = 0;  // when the last tone ends
};
