#pragma once
// A complex number as two Fixed parts.

// X11's X.h defines Complex as a macro (a polygon shape). Every header that
// names the type sets that macro aside for its own lines and restores it, and
// FixComplex is the same type for code that sees the macro.
#pragma push_macro("Complex")
#undef Complex

#include "fixmath/Fixed.h"

struct Complex {
    Fixed Re;
    Fixed Im;

    friend constexpr bool operator==(const Complex&, const Complex&) = default;
};

using FixComplex = Complex;

#pragma pop_macro("Complex")
