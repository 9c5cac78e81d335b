// Runs in a process of its own, where nothing has touched the generator.

#include <gtest/gtest.h>

#include "fixmath/FixMathInit.h"
#include "fixmath/FixRandom.h"

namespace {

TEST(FixRandomAtLoad, HoldsTheInitialWordsThroughStartUp) {
    EXPECT_EQ(RandomState, 0x3E5D1A7Fu);
    EXPECT_EQ(RandomMultiplier, 0x62B82E21u);
    EXPECT_EQ(RandomIncrement, 0x26912DABu);
    FixMathInit();
    EXPECT_EQ(RandomState, 0x3E5D1A7Fu);
    EXPECT_EQ(RandomMultiplier, 0x62B82E21u);
    EXPECT_EQ(RandomIncrement, 0x26912DABu);
    EXPECT_EQ(RandomLong(), static_cast<std::int32_t>(0x949C6A0Au));
}

}  // namespace
