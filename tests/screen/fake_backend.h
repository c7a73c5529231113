#pragma once
// A scripted Backend for tests: keys come from a queue, tones are recorded
// and the clock is virtual, advancing one millisecond with every key poll
// and every reading of the time, so waits and blinking run instantly and
// the same way every time. An empty string in the script is one poll
// without a key.

#include <deque>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "screen/backend.h"

class FakeBackend : public Backend {
public:
    struct Tone {
        float frequencyHz;
        float ticks;
    };

    std::deque<std::string> keys;
    std::deque<MouseEvent> mouse;  // handed out after the keys run out
    std::vector<Tone> tones;
    double seconds = 0;
    int polls = 0;
    int pageFlips = 0;
    int adapterClass = 5;
    // Polls in a row without a key before the script is taken to be
    // exhausted; a program still waiting then would wait for ever.
    int idlePollLimit = 200000;

    void Type(std::initializer_list<std::string> script) { keys.insert(keys.end(), script); }

    std::string PollKey(const Screen&) override
    {
        seconds += 0.001;
        ++polls;
        if (keys.empty()) {
            if (!mouse.empty()) return {};
            if (++idlePolls_ > idlePollLimit) throw std::runtime_error("FakeBackend: out of keys");
            return {};
        }
        idlePolls_ = 0;
        std::string key = keys.front();
        keys.pop_front();
        return key;
    }

    std::optional<MouseEvent> PollMouse() override { return TakeOldest(mouse); }

    void Tone(float frequencyHz, float ticks) override { tones.push_back({frequencyHz, ticks}); }

    double Seconds() override
    {
        seconds += 0.001;
        return seconds;
    }

    void PageFlip(const Screen&) override { ++pageFlips; }

    int AdapterClass() const override { return adapterClass; }

private:
    int idlePolls_ = 0;
};
