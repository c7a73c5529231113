// The --utc time text: the one shape it takes and the dates it refuses.

#include "app/utc_option.h"

#include <gtest/gtest.h>

namespace {

TEST(UtcOption, ReadsTheTimeAsSecondsSince1970)
{
    // clang-format off
    const std::pair<const char*, int64_t> cases[] = {
        {"1970-01-01T00:00:00Z", 0},
        {"2000-01-01T12:00:00Z", 946728000},
        {"2024-02-29T23:59:59Z", 1709251199},  // a leap day
        {"2000-02-29T00:00:00Z", 951782400},   // leap: divisible by 400
        {"1969-12-31T23:59:59Z", -1},
        {"2100-03-01T00:00:00Z", 4107542400},
    };
    // clang-format on
    for (const auto& [text, seconds] : cases) EXPECT_EQ(ParseUtcText(text), seconds) << text;
}

TEST(UtcOption, RefusesOtherTextsAndImpossibleTimes)
{
    for (const char* text :
         {"", "2025-06-21", "2025-06-21T12:00:00", "2025-06-21 12:00:00Z", "2025-06-21T12:00:00+01",
          "2025-6-21T12:00:00Z", "2025-13-01T00:00:00Z", "2025-00-10T00:00:00Z", "2025-04-31T00:00:00Z",
          "2023-02-29T00:00:00Z", "1900-02-29T00:00:00Z", "2025-06-21T24:00:00Z", "2025-06-21T12:60:00Z",
          "2025-06-21T12:00:60Z", "2025-06-21T12:00:00z", "+025-06-21T12:00:00Z"})
        EXPECT_FALSE(ParseUtcText(text)) << text;
}

}  // namespace
