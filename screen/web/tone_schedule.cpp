/*
 * Queues tones by one running end time: each starts there or now, whichever is later.
 */
#include "screen/web/tone_schedule.h"

#include <algorithm>
#include <cmath>

#include "screen/clock_ticks.h"

ToneSchedule::ToneSchedule(double maxQueuedSeconds) : maxQueuedSeconds_(maxQueuedSeconds) {}

std::optional<ScheduledTone> ToneSchedule::Add(double nowSeconds, float frequencyHz, float ticks)
{
    if (!(ticks > 0) || !std::isfinite(ticks) || !std::isfinite(frequencyHz)) return std::nullopt;
    ScheduledTone tone;
    tone.seconds = std::min(ticks / kClockTicksPerSecond, 60.0);
    tone.startSeconds = std::max(nowSeconds, endSeconds_);
    // At a limit of 3, a 1.5 second tone behind 2 queued seconds is dropped and endSeconds_ stays.
    if (tone.startSeconds + tone.seconds - nowSeconds > maxQueuedSeconds_) return std::nullopt;
    tone.audible = frequencyHz >= 20 && frequencyHz <= 20000;
    // Inaudible tones move the end too, so a pause delays what follows.
    endSeconds_ = tone.startSeconds + tone.seconds;
    return tone;
}
