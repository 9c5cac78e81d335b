#pragma once
// A complex number as two Fixed parts.

#include "fixmath/Fixed.h"

// X11's X.h defines Complex as a macro (a polygon shape), so the library
// names the type FixComplex; Complex is the same type for code that does not
// see that macro.
struct FixComplex {
  Fixed Re;
  Fixed Im;

  friend constexpr bool operator==(const FixComplex &,
                                   const FixComplex &) = default;
};

#ifndef Complex
using Complex = FixComplex;
#endif
