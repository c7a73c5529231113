#pragma once
// The backend without a display: a virtual clock that moves on by itself,
// tones written down instead of sounded, and keys played from a script.
// Tests and the headless runner use it to drive the real program.
//
// Time advances by one millisecond each time the program polls the
// keyboard or reads the clock, so every wait of the program ends. A
// scripted key (or mouse event) is typed only when the program is idle: it has polled twice
// in a row, found no key and drawn nothing in between, outside a view
// being composed (Screen::DrawingScope). A wait step lets
// the given virtual time pass and then types the next key whatever the
// program is doing. When the script is used up and the program is idle
// again, or when maxMs of virtual time have passed since the last key
// (waits included), PollKey throws ScriptFinished.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "screen/backend.h"
#include "screen/key_script.h"
#include "screen/script_player.h"

struct ScriptFinished {
    bool keysUsedUp = true;  // false when the time limit cut the script short
};

struct ToneRecord {
    float frequencyHz = 0;
    float ticks = 0;
    bool operator==(const ToneRecord&) const = default;
};

class HeadlessBackend : public Backend {
public:
    static constexpr int64_t kDefaultMaxMs = 60000;

    explicit HeadlessBackend(std::vector<ScriptStep> script = {}, int64_t maxMs = kDefaultMaxMs);

    std::string PollKey(const Screen& screen) override;
    std::optional<MouseEvent> PollMouse() override;
    void Tone(float frequencyHz, float ticks) override;
    double Seconds() override;
    int AdapterClass() const override { return adapterClass_; }

    // Test hooks.
    void SetAdapterClass(int adapterClass) { adapterClass_ = adapterClass; }
    const std::vector<ToneRecord>& Tones() const { return tones_; }
    int64_t NowMs() const { return nowMs_; }
    // Snapshots that could not be written.
    const std::vector<std::string>& FailedSnaps() const { return failedSnaps_; }

private:
    void RunSteps(const Screen& screen, bool idle);
    void CheckTimeLimit() const;

    ScriptPlayer player_;
    int64_t maxMs_;
    int64_t nowMs_ = 0;
    int64_t lastKeyMs_ = 0;
    std::deque<ScriptStep> typed_;  // keys and mouse events, in script order
    bool lastPollEmpty_ = false;
    uint64_t lastSerial_ = 0;
    std::vector<ToneRecord> tones_;
    std::vector<std::string> failedSnaps_;
    int adapterClass_ = 5;
};
