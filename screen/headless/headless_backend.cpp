/*
 * Runs the program against a script on a virtual clock. PollKey moves the clock on, lets the
 * script player act and then hands out the front of typed_, the queue it shares with PollMouse. A
 * mouse event at the front holds back the keys behind it until PollMouse takes it, so a caller has
 * to poll both. PollKey and Seconds can both end the run by throwing ScriptFinished.
 */
#include "screen/headless/headless_backend.h"

#include <utility>

#include "screen/display.h"
#include "screen/headless/png_writer.h"

HeadlessBackend::HeadlessBackend(std::vector<ScriptStep> script, int64_t maxMs)
    : player_(std::move(script)), maxMs_(maxMs)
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

    if (player_.EndWait(static_cast<double>(nowMs_))) lastKeyMs_ = nowMs_;
    RunSteps(screen, idle);
    if (player_.Done() && typed_.empty() && (idle || player_.Released())) throw ScriptFinished{true};
    CheckTimeLimit();

    if (typed_.empty()) {
        // After a poll inside a composed view this stays false, so two further empty polls are
        // needed before the program counts as idle.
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

void HeadlessBackend::RunSteps(const Screen& screen, bool idle)
{
    player_.Play(
        static_cast<double>(nowMs_), idle,
        [this, &screen](const ScriptStep& step) {
            if (!WriteScreenPng(step.file, screen)) failedSnaps_.push_back(step.file);
        },
        [this](const ScriptStep& step) {
            typed_.push_back(step);
            lastKeyMs_ = nowMs_;
        });
}

void HeadlessBackend::Tone(float frequencyHz, float ticks) { tones_.push_back({frequencyHz, ticks}); }

double HeadlessBackend::Seconds()
{
    ++nowMs_;
    CheckTimeLimit();
    return static_cast<double>(nowMs_) / 1000.0;
}

// A wait counts towards the limit as any other time since the last key,
// so no script runs longer than the limit asks.
void HeadlessBackend::CheckTimeLimit() const
{
    // The comparison is strict: with maxMs_ at 60000 and the last key at 500, the throw comes at
    // 60501.
    if (nowMs_ - lastKeyMs_ > maxMs_) throw ScriptFinished{player_.Done() && typed_.empty()};
}
