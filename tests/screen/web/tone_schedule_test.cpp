/*
 * Checks how ToneSchedule places tones on a time line whose current second the caller passes in.
 * An accepted tone starts at that time or at the end of the queue, whichever is later.
 */
#include "screen/web/tone_schedule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double kTick = 1 / 18.2;

TEST(ToneSchedule, TonesFollowEachOtherAndStartAtOnceAfterASilence)
{
    ToneSchedule schedule;
    const auto first = schedule.Add(10.0, 440, 2);
    // Asked for at 10.01, while the first tone lasts until about 10.11, so it has to wait.
    const auto second = schedule.Add(10.01, 880, 1);
    ASSERT_TRUE(first && second);
    EXPECT_DOUBLE_EQ(first->startSeconds, 10.0);
    EXPECT_NEAR(first->seconds, 2 * kTick, 1e-6);
    EXPECT_NEAR(second->startSeconds, 10.0 + 2 * kTick, 1e-6);
    // Once the queue has played out, a tone starts now, not where it ended.
    const auto later = schedule.Add(20.0, 440, 1);
    ASSERT_TRUE(later);
    EXPECT_DOUBLE_EQ(later->startSeconds, 20.0);
}

TEST(ToneSchedule, DropsWhatWouldQueueMoreThanTheBoundAndToneslessRequests)
{
    ToneSchedule schedule(1.0);
    int kept = 0;
    for (int i = 0; i < 40; ++i) kept += schedule.Add(0, 440, 1).has_value();
    // 18 / 18.2 is about 0.989 seconds, 19 / 18.2 about 1.044.
    EXPECT_EQ(kept, 18);  // 18 ticks fit in one second, the 19th does not
    // At 0.5 only about 0.49 seconds are still queued, so these requests fail for their own
    // values, not for the bound.
    EXPECT_FALSE(schedule.Add(0.5, 440, 0));
    EXPECT_FALSE(schedule.Add(0.5, 440, -1));
    EXPECT_FALSE(schedule.Add(0.5, std::numeric_limits<float>::quiet_NaN(), 1));
    EXPECT_FALSE(schedule.Add(0.5, 440, std::numeric_limits<float>::infinity()));
}

TEST(ToneSchedule, FrequenciesOutsideHearingArePausesOfTheSameLength)
{
    ToneSchedule schedule;
    const auto low = schedule.Add(0, 19, 1);
    const auto edge = schedule.Add(0, 20, 1);
    const auto high = schedule.Add(0, 20001, 1);
    ASSERT_TRUE(low && edge && high);
    EXPECT_FALSE(low->audible);
    EXPECT_TRUE(edge->audible);
    EXPECT_FALSE(high->audible);
    // Two ticks in, because the inaudible first tone also took its full tick.
    EXPECT_NEAR(high->startSeconds, 2 * kTick, 1e-6);
}

}  // namespace
