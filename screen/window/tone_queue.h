#pragma once
// The speaker as a queue of square-wave tones turned into samples. Tones
// sound one after another in the order they were queued; the sound device
// pulls samples from its own thread, so the queue locks itself.

#include <cstdint>
#include <deque>
#include <mutex>
#include <span>

#include "screen/clock_ticks.h"

class ToneQueue {
public:
    static constexpr double kTicksPerSecond = kClockTicksPerSecond;
    static constexpr int16_t kAmplitude = 6000;

    // `maxQueuedSeconds` bounds the sound waiting to be played: a program
    // beeping in a loop must not build up minutes of it.
    explicit ToneQueue(int sampleRate, double maxQueuedSeconds = 3);

    // False when the tone was dropped (queue full, or no duration).
    bool Add(float frequencyHz, float ticks);
    // Fills `out` with the next samples; silence once the queue is empty.
    // Frequencies outside hearing play as a pause of the same length.
    void Fill(std::span<int16_t> out);
    bool Idle();

private:
    struct Tone {
        double frequencyHz;
        int64_t samplesLeft;
    };

    std::mutex mutex_;
    std::deque<Tone> tones_;
    int64_t sampleInTone_ = 0;
    int sampleRate_;
    int64_t maxQueuedSamples_;
};
