/*
 * Checks the generator's step, state = state * multiplier + increment modulo 2^32, and the two
 * ways of reading it. RandomLong returns the new state as a signed value, and FixRandom returns
 * that state shifted right by 10. Both advance the same global words, so the order of calls within
 * a case decides each expected value.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "fixmath/FixRandom.h"

namespace {

// The generator's words are global: every case starts from the initial words.
class FixRandomTest : public ::testing::Test {
protected:
    void SetUp() override { SetRandom(RandomInitialState, RandomInitialMultiplier, RandomInitialIncrement); }
};

constexpr std::int32_t Signed(std::uint32_t bits) { return static_cast<std::int32_t>(bits); }

TEST_F(FixRandomTest, RandomLongGivesTheStatedSequence) {
    for (const std::uint32_t expected : {0x949C6A0Au, 0x74F8A4F5u, 0x425A7740u, 0x2BA80CEBu, 0x387511F6u}) {
        EXPECT_EQ(RandomLong(), Signed(expected));
        EXPECT_EQ(RandomState, expected);
    }
    EXPECT_EQ(RandomMultiplier, RandomInitialMultiplier);
    EXPECT_EQ(RandomIncrement, RandomInitialIncrement);
}

TEST_F(FixRandomTest, FixRandomGivesTheTopBitsOfTheSameSequence) {
    // These are the states of the case above shifted right by 10: 0x949C6A0A gives 0x0025271A. A
    // change to the step changes both lists.
    for (const Fixed expected : {0x0025271A, 0x001D3E29, 0x0010969D, 0x000AEA03, 0x000E1D44}) {
        EXPECT_EQ(FixRandom(), expected);
    }
}

TEST_F(FixRandomTest, BothOperationsAdvanceOneSequence) {
    EXPECT_EQ(FixRandom(), 0x0025271A);
    EXPECT_EQ(RandomLong(), 0x74F8A4F5);
}

// FixRandom is never negative and never reaches FixOne, even from states with
// the top bit set or all bits set.
TEST_F(FixRandomTest, FixRandomStaysInTheUnitInterval) {
    const struct {
        std::uint32_t State;
        Fixed Expected;
    } cases[] = {
        {0xFFFFFFFFu, 0x003FFFFF},
        {0x80000000u, 0x00200000},
        {0x000003FFu, 0},
    };
    for (const auto& c : cases) {
        // With state and multiplier 0 the step yields the increment alone, so c.State is exactly
        // the state FixRandom reads.
        SetRandom(0, 0, c.State);
        EXPECT_EQ(FixRandom(), c.Expected) << std::hex << c.State;
    }
}

TEST_F(FixRandomTest, SetRandomReplacesTheWordsWithoutAStep) {
    SetRandom(1, 2, 3);
    EXPECT_EQ(RandomState, 1u);
    EXPECT_EQ(RandomMultiplier, 2u);
    EXPECT_EQ(RandomIncrement, 3u);
    // 1 * 2 + 3 = 5, then 5 * 2 + 3 = 13; a step inside SetRandom would make the first result 13.
    EXPECT_EQ(RandomLong(), 5);
    EXPECT_EQ(RandomLong(), 13);
}

TEST_F(FixRandomTest, DegenerateWordsRepeatOneValue) {
    for (const std::uint32_t s : {0u, 7u, 0x80000000u, 0xFFFFFFFFu}) {
        // Multiplier 1 with increment 0 keeps the state; multiplier 0 drops it and leaves the
        // increment.
        SetRandom(s, 1, 0);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(RandomLong(), Signed(s)) << s;
        SetRandom(s, 0, 0x9E3779B9u);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(RandomLong(), Signed(0x9E3779B9u)) << s;
    }
}

// The product keeps its low 32 bits and the sum wraps.
TEST_F(FixRandomTest, StepWrapsModulo2To32) {
    SetRandom(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu);
    EXPECT_EQ(RandomLong(), 0);  // 1 + 0xFFFFFFFF
    SetRandom(0x10000u, 0x10000u, 5);
    EXPECT_EQ(RandomLong(), 5);  // 2^32 + 5
}

}  // namespace
