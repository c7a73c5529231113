/*
 * Turns queued tones into square-wave samples. Add appends a tone with its length in samples, and
 * Fill works from the front of the queue, counting that tone's samplesLeft down. Both hold mutex_,
 * as they may run on different threads.
 */
#include "screen/window/tone_queue.h"

#include <algorithm>
#include <cmath>

ToneQueue::ToneQueue(int sampleRate, double maxQueuedSeconds)
    : sampleRate_(sampleRate), maxQueuedSamples_(static_cast<int64_t>(maxQueuedSeconds * sampleRate))
{
}

bool ToneQueue::Add(float frequencyHz, float ticks)
{
    // Written as a negation so that a NaN duration is refused too.
    if (!(ticks > 0) || !std::isfinite(ticks) || !std::isfinite(frequencyHz)) return false;
    const double seconds = std::min(ticks / kTicksPerSecond, 60.0);
    const auto samples = static_cast<int64_t>(std::llround(seconds * sampleRate_));
    if (samples <= 0) return false;
    std::lock_guard lock(mutex_);
    int64_t queued = 0;
    for (const Tone& tone : tones_) queued += tone.samplesLeft;
    // A tone that does not fit is dropped whole, not shortened.
    if (queued + samples > maxQueuedSamples_) return false;
    tones_.push_back({frequencyHz, samples});
    return true;
}

void ToneQueue::Fill(std::span<int16_t> out)
{
    std::lock_guard lock(mutex_);
    for (size_t i = 0; i < out.size(); ++i) {
        while (!tones_.empty() && tones_.front().samplesLeft <= 0) {
            tones_.pop_front();
            sampleInTone_ = 0;
        }
        if (tones_.empty()) {
            std::fill(out.begin() + static_cast<std::ptrdiff_t>(i), out.end(), int16_t{0});
            return;
        }
        Tone& tone = tones_.front();
        --tone.samplesLeft;
        const int64_t n = sampleInTone_++;
        if (tone.frequencyHz < 20 || tone.frequencyHz > 20000) {
            out[i] = 0;
            continue;
        }
        // The half period a sample falls in, counted from the tone's start
        // rather than summed up, so no rounding error accumulates.
        const auto halfPeriod =
            static_cast<int64_t>(std::floor(2.0 * tone.frequencyHz * static_cast<double>(n) / sampleRate_));
        // At 1000 Hz and 48000 samples a second, samples 0 to 23 are high and 24 to 47 low.
        out[i] = halfPeriod % 2 == 0 ? kAmplitude : static_cast<int16_t>(-kAmplitude);
    }
}

// A finished tone is popped only by a later Fill, so this stays false until then.
bool ToneQueue::Idle()
{
    std::lock_guard lock(mutex_);
    return tones_.empty();
}
