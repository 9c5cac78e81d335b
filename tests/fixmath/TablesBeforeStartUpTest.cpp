// Runs in a process of its own, where FixMathInit is never called.

#include <gtest/gtest.h>

#include "fixmath/FixTables.h"

namespace {

TEST(FixTablesBeforeStartUp, HoldOnlyTheirPresets) {
    EXPECT_EQ(FixPi, 0);
    EXPECT_EQ(FixHalfPi, 0);
    EXPECT_EQ(FixTwoPi, 0);
    EXPECT_EQ(FixInvPi, 0);
    EXPECT_EQ(FixExpCount, 0);
    EXPECT_EQ(FixExpTable[0], FixOne);
    EXPECT_EQ(FixInvExpTable[0], FixOne);
    for (std::size_t k = 1; k < FixExpTable.size(); ++k) EXPECT_EQ(FixExpTable[k], 0) << k;
    for (std::size_t k = 1; k < FixInvExpTable.size(); ++k) EXPECT_EQ(FixInvExpTable[k], 0) << k;
    for (std::size_t i = 0; i <= 10; ++i) EXPECT_EQ(FixFactTable[i], 0u) << i;
    EXPECT_EQ(FixFactTable[11], 0xFFFFFFFFu);
    EXPECT_EQ(FixFactTable[12], 0xFFFFFFFFu);
}

}  // namespace
