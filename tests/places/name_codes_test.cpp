/*
 * Checks that codes 1 and 2 share bit 1, code 3 has 16 and code 0 none.
 */
#include "places/name_codes.h"

#include <gtest/gtest.h>

TEST(GroupBit, SeparatorsSplitGroups)
{
    NameCodeTable t;
    t.names = {"", "France", "Spain", "Brazil"};
    t.groups = {1, 3, 0, 0, 0};
    EXPECT_EQ(GroupBit(t, 0), 0);
    EXPECT_EQ(GroupBit(t, 1), 1);
    EXPECT_EQ(GroupBit(t, 2), 1);
    EXPECT_EQ(GroupBit(t, 3), 16);
}
