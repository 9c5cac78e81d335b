// Runs in a process of its own, where FixMathInit is never called.

#include <gtest/gtest.h>

#include "fixmath/FixExpLn.h"
#include "fixmath/FixHyperbolic.h"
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
    // Starts at 1 because entry 0, e^0, is preset to FixOne in both tables.
    for (std::size_t k = 1; k < FixExpTable.size(); ++k) EXPECT_EQ(FixExpTable[k], 0) << k;
    for (std::size_t k = 1; k < FixInvExpTable.size(); ++k) EXPECT_EQ(FixInvExpTable[k], 0) << k;
    for (std::size_t i = 0; i <= 10; ++i) EXPECT_EQ(FixFactTable[i], 0u) << i;
    // The end markers are presets too, unlike the factorials below them.
    EXPECT_EQ(FixFactTable[11], 0xFFFFFFFFu);
    EXPECT_EQ(FixFactTable[12], 0xFFFFFFFFu);
}

// Instead of a division by zero or a value from unbuilt tables.
TEST(FixTablesBeforeStartUp, ReadingThemStopsWithOneLineNamingFixMathInit) {
#ifdef NDEBUG
    GTEST_SKIP() << "optimised builds do not check";
#else
    // EXPECT_DEATH accepts a match anywhere in the child's error output, so the anchors are what
    // demand one line and nothing else.
    const char* oneLine = "^FixMath: FixMathInit\\(\\) must run before [^\n]*\n$";
    // Each death happens in a child process, so this one carries on with its tables still unbuilt.
    EXPECT_DEATH(FixExp(FixOne / 2), oneLine);
    EXPECT_DEATH(FixExp(-3 * FixOne), oneLine);
    EXPECT_DEATH(FixLn(3 * FixOne), oneLine);
    EXPECT_DEATH(FixLn(FixOne / 3), oneLine);
    EXPECT_DEATH(FixCosh(FixOne), oneLine);
    // ln 1 needs no built table, so it must return normally even here.
    EXPECT_EQ(FixLn(FixOne), 0);
#endif
}

}  // namespace
