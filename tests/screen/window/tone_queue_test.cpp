#include "screen/window/tone_queue.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Lengths of the runs of equal samples: half periods of a square wave.
std::vector<int> Runs(const std::vector<int16_t>& samples)
{
    std::vector<int> runs;
    for (size_t i = 0; i < samples.size(); ++i) {
        if (i == 0 || samples[i] != samples[i - 1])
            runs.push_back(1);
        else
            ++runs.back();
    }
    return runs;
}

TEST(ToneQueue, TonesSoundInSequenceAtTheirPitchAndLength)
{
    // 18200 samples a second make one clock tick 1000 samples long.
    ToneQueue queue(18200);
    ASSERT_TRUE(queue.Add(910, 1));      // 20 samples a period
    ASSERT_TRUE(queue.Add(1820, 0.5f));  // 10 samples a period
    std::vector<int16_t> out(2000, 1);
    queue.Fill(out);
    const std::vector<int16_t> first(out.begin(), out.begin() + 1000);
    const std::vector<int16_t> second(out.begin() + 1000, out.begin() + 1500);
    for (const int run : Runs(first)) EXPECT_EQ(run, 10);
    for (const int run : Runs(second)) EXPECT_EQ(run, 5);
    EXPECT_EQ(first[0], ToneQueue::kAmplitude);
    EXPECT_EQ(first[10], -ToneQueue::kAmplitude);
    for (size_t i = 1500; i < out.size(); ++i) ASSERT_EQ(out[i], 0) << i;
    EXPECT_TRUE(queue.Idle());
}

TEST(ToneQueue, InaudibleTonesArePausesAndNothingIsQueuedWithoutLimit)
{
    ToneQueue queue(18200, 1);
    ASSERT_TRUE(queue.Add(32767, 1));
    ASSERT_TRUE(queue.Add(910, 1));
    std::vector<int16_t> out(1010);
    queue.Fill(out);
    for (size_t i = 0; i < 1000; ++i) ASSERT_EQ(out[i], 0) << i;
    EXPECT_EQ(out[1000], ToneQueue::kAmplitude);

    // A second's worth may wait; the rest is dropped, as are empty tones.
    ToneQueue small(18200, 1);
    int accepted = 0;
    for (int i = 0; i < 100; ++i) accepted += small.Add(2000, 1);
    EXPECT_EQ(accepted, 18);
    EXPECT_FALSE(small.Add(2000, 0));
    EXPECT_FALSE(small.Add(2000, -1));
}

}  // namespace
