#include "fixmath/FixHyperbolic.h"

#include "fixmath/FixExpLn.h"
#include "fixmath/FixProduct.h"
#include "fixmath/FixQuotient.h"
#include "fixmath/Wrap.h"

namespace {

// e^|x| and its reciprocal. The magnitude is the two's-complement negation,
// so 0x80000000 stays itself: e is then 0 and its reciprocal FixMax.
struct ExpPair {
    Fixed Exp;
    Fixed Recip;
};

ExpPair ExpOfMagnitude(Fixed x) {
    const Fixed e = FixExp(x < 0 ? WrapNeg(x) : x);
    return {e, FixRecip(e)};
}

}  // namespace

// Beyond 6.2383 e saturates and e + r wraps, so FixCosh and FixTanh give
// wrapped values there; FixSinh stays at +-0x3FFFEFFF. For 0x80000000 FixSinh
// gives -FixHalf(0 - FixMax) = 0x40000000.
Fixed FixSinh(Fixed x) noexcept {
    const ExpPair p = ExpOfMagnitude(x);
    const Fixed h = FixHalf(WrapSub(p.Exp, p.Recip));
    return x < 0 ? WrapNeg(h) : h;
}

Fixed FixCosh(Fixed x) noexcept {
    const ExpPair p = ExpOfMagnitude(x);
    return FixHalf(WrapAdd(p.Exp, p.Recip));
}

Fixed FixTanh(Fixed x) noexcept {
    const ExpPair p = ExpOfMagnitude(x);
    const Fixed h = FixDiv(WrapSub(p.Exp, p.Recip), WrapAdd(p.Exp, p.Recip));
    return x < 0 ? WrapNeg(h) : h;
}
