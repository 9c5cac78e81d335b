/*
 * Turns a complex value into its modulus and angle using the real root and arctangent.
 */
#include "fixmath/CxPolar.h"

#include "fixmath/FixArcTan.h"
#include "fixmath/FixConstants.h"
#include "fixmath/FixProduct.h"
#include "fixmath/FixQuotient.h"
#include "fixmath/FixSqrt.h"
#include "fixmath/Wrap.h"

Fixed CxAbs(FixComplex z) noexcept {
    const Fixed imSquared = FixSqr(z.Im);
    const Fixed reSquared = FixSqr(z.Re);
    return FixSqrt(WrapAdd(reSquared, imSquared));
}

Fixed CxArg(FixComplex z) noexcept {
    if (z.Re == 0) return z.Im >= 0 ? FixHalfPi : -FixHalfPi;
    const Fixed angle = FixArcTan(FixDiv(z.Im, z.Re));
    if (z.Re > 0) return angle;
    // The quotient loses the quadrant: (-1, 1) gives -pi/4, and adding pi restores 3pi/4.
    return z.Im >= 0 ? WrapAdd(angle, FixPi) : WrapSub(angle, FixPi);
}
