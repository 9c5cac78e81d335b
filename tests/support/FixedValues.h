#pragma once
// Shorthands for Fixed test values, a row of an (argument, result) table, and
// a fixture for suites that need FixMath's tables.

#include <gtest/gtest.h>

#include <cstdint>

#include "fixmath/FixMathInit.h"
#include "fixmath/Fixed.h"

constexpr Fixed Whole(int n) { return static_cast<Fixed>(n * FixOne); }
constexpr Fixed Raw(std::uint32_t bits) { return static_cast<Fixed>(bits); }

struct RealCase {
    Fixed X;
    Fixed Expected;
};

class FixMathStarted : public ::testing::Test {
protected:
    static void SetUpTestSuite() { FixMathInit(); }
};
