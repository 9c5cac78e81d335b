// X11's headers before the library's: X.h defines Complex as 0, the shape
// argument of XFillPolygon. The library's headers must still compile after
// it, the complex type must be usable as FixComplex, and X11's macro must
// survive. (GoogleTest goes first: X11's None and Bool break it too.)
#include <gtest/gtest.h>

#include "tests/support/FixedValues.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "fixmath/CxMath.h"
#include "fixmath/FixMath.h"

static_assert(Complex == 0, "X11's polygon shape is still defined after the library's headers");

namespace {

class WithX11Headers : public FixMathStarted {};

TEST_F(WithX11Headers, ComplexFunctionsWorkThroughFixComplex) {
    const struct {
        void (*Function)(FixComplex, FixComplex&);
        FixComplex Z;
        FixComplex Expected;
    } cases[] = {
        {CxSqrt, {Whole(-4), 0}, {0, Raw(0x00800000)}},
        {CxLn, {0, Whole(2)}, {Raw(0x002C5C86), Raw(0x006487ED)}},
        {CxArcCos, {Whole(2), 0}, {0, Raw(0x0054490A)}},
    };
    for (const auto& c : cases) {
        FixComplex r{};
        c.Function(c.Z, r);
        EXPECT_EQ(r, c.Expected) << c.Z.Re << ", " << c.Z.Im;
    }
}

TEST_F(WithX11Headers, InlineComplexArithmeticCompilesAndWraps) {
    constexpr FixComplex z{Whole(16), Whole(16)};
    FixComplex square{};
    CxSqr(z, square);
    EXPECT_EQ(square, (FixComplex{0, Raw(0x80000000)}));
}

}  // namespace
