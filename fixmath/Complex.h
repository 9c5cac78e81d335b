#pragma once
// A complex number as two Fixed parts.

#include "fixmath/Fixed.h"

struct Complex {
    Fixed Re;
    Fixed Im;

    friend constexpr bool operator==(const Complex&, const Complex&) = default;
};
