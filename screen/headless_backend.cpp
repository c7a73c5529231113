/*
 * Plays a script of keys, mouse events, waits and snapshots to the program on a virtual clock.
 * Each PollKey moves the clock on, ends a wait that is due, lets RunSteps queue input in typed_
 * and then returns the front key, while PollMouse takes mouse events from the same queue.
 * waitUntilMs_ is -1 when no wait is running, and released_ lets the step after a wait run without
 * the program being idle.
 */
#include "screen/headless_backend.h"

#include <utility>

#include "screen/display.h"
#include "screen/png_writer.h"

HeadlessBackend::HeadlessBackend(std::vector<ScriptStep> script, int64_t maxMs)
    : script_(std::move(script)), maxMs_(maxMs)
{
}

std::string HeadlessBackend::PollKey(const Screen& screen)
{
    ++nowMs_;
    const uint64_t serial = screen.DrawSerial();
    // A poll from inside a view being composed does not count towards idle.
    const bool counts = !screen.Drawing();
    const bool idle = counts && typed_.empty() && lastPollEmpty_ && serial == lastSerial_;
    lastSerial_ = serial;

    // Seconds moves the clock too, so a poll may arrive past the end of the wait; hence >= and not
    // ==.
    if (waitUntilMs_ >= 0 && nowMs_ >= waitUntilMs_) {
        waitUntilMs_ = -1;
        released_ = true;
        lastKeyMs_ = nowMs_;
    }
    const bool scriptDone = RunSteps(screen, idle);
    // With released_ set, a script whose last step is a wait finishes as soon as the wait is over,
    // even if the program is still drawing.
    if (scriptDone && typed_.empty() && (idle || released_)) throw ScriptFinished{true};
    CheckTimeLimit();

    if (typed_.empty()) {
        lastPollEmpty_ = counts;
        return {};
    }
    lastPollEmpty_ = false;
    if (typed_.front().kind == ScriptStep::Kind::Mouse) return {};  // for PollMouse
    std::string key = std::move(typed_.front().key);
    typed_.pop_front();
    return key;
}

std::optional<MouseEvent> HeadlessBackend::PollMouse()
{
    if (typed_.empty() || typed_.front().kind != ScriptStep::Kind::Mouse) return std::nullopt;
    const MouseEvent event = typed_.front().mouse;
    typed_.pop_front();
    return event;
}

// Plays the steps that may run now; true when none is left.
bool HeadlessBackend::RunSteps(const Screen& screen, bool idle)
{
    while (next_ < script_.size() && waitUntilMs_ < 0) {
        const ScriptStep& step = script_[next_];
        if (step.kind == ScriptStep::Kind::Wait) {
            waitUntilMs_ = nowMs_ + step.waitMs;
            released_ = false;
            ++next_;
            // A wait of 0 ms ends at once, and the loop goes on to the next step in the same poll.
            if (nowMs_ >= waitUntilMs_) {
                waitUntilMs_ = -1;
                released_ = true;
            }
            continue;
        }
        if (!idle && !released_) break;
        if (step.kind == ScriptStep::Kind::Snap) {
            // A snapshot leaves released_ set, so a key that follows it after a wait is still
            // typed in this poll.
            if (!WriteScreenPng(step.file, screen)) failedSnaps_.push_back(step.file);
            ++next_;
            continue;
        }
        typed_.push_back(step);
        lastKeyMs_ = nowMs_;
        released_ = false;
        ++next_;
        break;  // the next key waits until the program is idle again
    }
    return next_ >= script_.size() && waitUntilMs_ < 0;
}

void HeadlessBackend::Tone(float frequencyHz, float ticks)
{
    tones_.push_back({frequencyHz, ticks});
}

double HeadlessBackend::Seconds()
{
    ++nowMs_;
    CheckTimeLimit();
    return static_cast<double>(nowMs_) / 1000.0;
}

// A wait step may outlast the limit: the limit counts from its end.
void HeadlessBackend::CheckTimeLimit() const
{
    if (waitUntilMs_ < 0 && nowMs_ - lastKeyMs_ > maxMs_)
        throw ScriptFinished{next_ >= script_.size() && typed_.empty()};
}
