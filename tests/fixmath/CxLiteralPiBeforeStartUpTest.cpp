// Runs in a process of its own, where FixMathInit is never called: FixPi and
// FixHalfPi are still 0 there, and the complex functions must not read them.

#include <gtest/gtest.h>

#include "fixmath/CxArcCos.h"
#include "fixmath/CxExpLn.h"
#include "fixmath/CxPolar.h"
#include "fixmath/FixTables.h"
#include "tests/support/CxTestValues.h"

namespace {

// Each argument needs no table: ln 1 is 0 and arctan 0 is 0.
TEST(CxLiteralPi, AnglesDoNotDependOnStartUp) {
    ASSERT_EQ(FixPi, 0);
    ASSERT_EQ(FixHalfPi, 0);
    EXPECT_EQ(CxArg(Cx(0, 1)), Raw(0x006487ED));
    EXPECT_EQ(CxArg(Cx(0, -1)), Raw(0xFF9B7813));
    EXPECT_EQ(CxArg(Cx(-1, 0)), Raw(0x00C90FDA));
    EXPECT_EQ(CxArg({Whole(-500), -1}), Raw(0xFF36F026));

    Complex r{};
    CxLn(Cx(-1, 0), r);
    EXPECT_EQ(r, (Complex{0, Raw(0x00C90FDA)}));
    CxLn(Cx(0, 1), r);
    EXPECT_EQ(r, (Complex{0, Raw(0x006487ED)}));
    CxLn(Cx(0, -1), r);
    EXPECT_EQ(r, (Complex{0, Raw(0xFF9B7813)}));
    CxArcCos(Cx(0, 0), r);
    EXPECT_EQ(r, (Complex{Raw(0x006487ED), 0}));
}

}  // namespace
