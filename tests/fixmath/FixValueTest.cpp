// FixValue: its literals and decimal strings convert exactly, its operators
// are the library's functions with their wrap, floor and saturation, and
// nothing converts to or from it without being asked.
#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <type_traits>

#include "fixmath/FixValue.h"

namespace {

// Converted at compile time.
static_assert((1.5_fix).Raw() == 0x00600000);
static_assert((-0.5_fix).Raw() == -0x00200000);

// No implicit conversion either way, and no mixing with integers.
static_assert(!std::is_convertible_v<int, FixValue>);
static_assert(!std::is_constructible_v<FixValue, int>);
static_assert(!std::is_convertible_v<FixValue, double>);
static_assert(!std::is_convertible_v<FixValue, Fixed>);
template <class A, class B>
concept Multipliable = requires(A a, B b) { a * b; };
static_assert(Multipliable<FixValue, FixValue>);
static_assert(!Multipliable<FixValue, int>);
static_assert(!Multipliable<FixValue, double>);

TEST(FixValue, LiteralsAreTheNearestRawValueHalvesAwayFromZero) {
    const struct {
        FixValue Value;
        Fixed Expected;
    } cases[] = {
        {0_fix, 0},
        {3_fix, 0x00C00000},
        {0.1_fix, 0x00066666},  // 419430.4 raw
        {0.00000011920928955078125_fix, 1},  // exactly half a raw unit: away from zero
        {0.00000011920928955078124999_fix, 0},  // just below the half
        {-0.00000011920928955078125_fix, -1},
        {0.0000002384185791015625000000000000000000001_fix, 1},
        {511.9999997615814208984375_fix, FixMax},
        {511.99999988079071044921874_fix, FixMax},  // just below the half above FixMax
        {2.718281828459045235360287471352662497757_fix, 0x00ADF854},
    };
    for (const auto& c : cases) EXPECT_EQ(c.Value.Raw(), c.Expected) << c.Expected;
}

TEST(FixValue, FromDecimalTakesWhatTheLiteralsDoAndRefusesTheRest) {
    EXPECT_EQ(FixValue::FromDecimal("-1.25"), -1.25_fix);
    EXPECT_EQ(FixValue::FromDecimal("511.9999997615814208984375"), FixValue::FromRaw(FixMax));
    EXPECT_EQ(FixValue::FromDecimal("-511.9999997615814208984375"), FixValue::FromRaw(FixMin));
    for (const std::string_view refused : {"", "-", ".5", "5.", "1.2.3", "1e3", "0x10", "1'000", "+1", " 1",
                                           "512", "511.99999988079071044921875", "-512"}) {
        EXPECT_EQ(FixValue::FromDecimal(refused), std::nullopt) << refused;
    }
}

TEST(FixValue, OperatorsAreTheLibrarysFunctions) {
    const Fixed values[] = {0, 1, -1, FixOne / 2, -FixOne / 3, 300 * FixOne, -300 * FixOne, FixMax, FixMin, 0x7FFF0000};
    for (const Fixed a : values) {
        for (const Fixed b : values) {
            const FixValue x = FixValue::FromRaw(a), y = FixValue::FromRaw(b);
            EXPECT_EQ((x + y).Raw(), WrapAdd(a, b)) << a << " + " << b;
            EXPECT_EQ((x - y).Raw(), WrapSub(a, b)) << a << " - " << b;
            EXPECT_EQ((x * y).Raw(), FixMul(a, b)) << a << " * " << b;
            EXPECT_EQ((x / y).Raw(), FixDiv(a, b)) << a << " / " << b;
            EXPECT_EQ(x < y, a < b);
            FixValue z = x;
            z *= y;
            EXPECT_EQ(z, x * y);
        }
    }
    // The rules they bring: products floor and saturate, sums wrap.
    EXPECT_EQ((FixValue::FromRaw(-1) * 0.5_fix).Raw(), -1);
    EXPECT_EQ((300_fix * 300_fix).Raw(), FixMax);
    EXPECT_EQ((FixValue::FromRaw(FixMax) + FixValue::FromRaw(1)).Raw(), static_cast<Fixed>(0x80000000u));
    EXPECT_EQ(-FixValue::FromRaw(static_cast<Fixed>(0x80000000u)), FixValue::FromRaw(static_cast<Fixed>(0x80000000u)));
}

TEST(FixValue, IntegersSaturateAndDoublesAreExact) {
    EXPECT_EQ(FixValue::FromInteger(-7), -7_fix);
    EXPECT_EQ(FixValue::FromInteger(511), 511_fix);
    EXPECT_EQ(FixValue::FromInteger(512).Raw(), FixMax);
    EXPECT_EQ(FixValue::FromInteger(-100000).Raw(), FixMin);
    EXPECT_EQ(static_cast<double>(1.5_fix), 1.5);
    EXPECT_EQ(static_cast<double>(FixValue::FromRaw(FixMax)), 511.9999997615814208984375);
}

}  // namespace
