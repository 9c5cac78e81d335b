// The lane functions of every set this processor runs against the library's
// functions: functions of one argument on a strided subset of all raw
// inputs, FixMul and FixDiv on seeded pairs, FixDiv's largest quotients on a
// strided subset of all divisors. VerifyFixMath compares them on every
// input and on 10^8 pairs.

#include <gtest/gtest.h>

#include <cstdint>

#include "tests/oracle/LanePairs.h"
#include "tests/support/FixedValues.h"

#if LANEMATH_X86
namespace {

using LanesAgree = FixMathStarted;

#ifdef NDEBUG
constexpr std::uint64_t Stride = 4093;
constexpr std::uint64_t Pairs = 1'000'000;
#else
constexpr std::uint64_t Stride = 65521;
constexpr std::uint64_t Pairs = 50'000;
#endif
constexpr std::uint64_t AllRaw = std::uint64_t{1} << 32;

TEST_F(LanesAgree, InEverySetTheProcessorRuns) {
    for (const LaneSet set : Reference::SetsWithLanes) {
        SCOPED_TRACE(LaneSetName(set));
        if (!ProcessorRuns(set)) {
            std::printf("(%s lanes left out: this processor has none)\n", LaneSetName(set));
            continue;
        }
        for (const Reference::LanePair& pair : Reference::LanePairs) {
            const Reference::Disagreement d = Reference::CompareLanes(pair, set, 0, AllRaw, Stride);
            EXPECT_EQ(d.Count, 0u) << pair.Name << ", first at raw 0x" << std::hex << d.FirstCase;
        }
        for (const Reference::LanePairOfTwo& pair : Reference::LanePairsOfTwo) {
            const Reference::Disagreement d = Reference::CompareLanesOfTwo(pair, set, Reference::SweepSeed, 0, Pairs);
            EXPECT_EQ(d.Count, 0u) << pair.Name << ", first at case " << d.FirstCase;
        }
        const Reference::Disagreement d = Reference::CompareLargestQuotients(set, 0, AllRaw, Stride);
        EXPECT_EQ(d.Count, 0u) << "FixDiv's largest quotient, first at divisor 0x" << std::hex << d.FirstCase;
    }
}

}  // namespace
#endif
