#pragma once
// Hyperbolic sine, cosine and tangent from e^|x| and its reciprocal.

#include "fixmath/Fixed.h"

Fixed FixSinh(Fixed x);
Fixed FixCosh(Fixed x);
Fixed FixTanh(Fixed x);
