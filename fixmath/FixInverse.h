#pragma once
// Inverse cosine and inverse hyperbolic sine and cosine, composed from the
// square root, the arctangent and the logarithm.

#include "fixmath/Fixed.h"

Fixed FixArcCos(Fixed x);
Fixed FixArcSinh(Fixed x);
// FixMax for x below 1.0.
Fixed FixArcCosh(Fixed x);
