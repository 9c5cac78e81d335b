#include "fixmath/FixInverse.h"

#include "fixmath/FixArcTan.h"
#include "fixmath/FixConstants.h"
#include "fixmath/FixExpLn.h"
#include "fixmath/FixProduct.h"
#include "fixmath/FixQuotient.h"
#include "fixmath/FixSqrt.h"
#include "fixmath/Wrap.h"

// arctan(sqrt(1 - x^2) / x), moved into (pi/2, pi] for negative x. Below
// 2^-9 in magnitude the quotient saturates.
Fixed FixArcCos(Fixed x) noexcept {
    const Fixed angle = FixArcTan(FixDiv(FixSqrt(WrapSub(FixOne, FixSqr(x))), x));
    return x < 0 ? WrapAdd(angle, FixPi) : angle;
}

// No symmetry is used: for negative x the logarithm sees what is left after
// cancellation.
Fixed FixArcSinh(Fixed x) noexcept { return FixLn(WrapAdd(x, FixSqrt(WrapAdd(FixSqr(x), FixOne)))); }

Fixed FixArcCosh(Fixed x) noexcept {
    if (x < FixOne) return FixMax;
    return FixLn(WrapAdd(x, FixSqrt(WrapSub(FixSqr(x), FixOne))));
}
