// The library's functions against their straightforward forms: real functions
// on a strided subset of all raw inputs and at the tables' edges, complex
// functions on seeded cases. VerifyFixMath runs the same comparisons on every
// raw input and on far more complex cases.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/oracle/FunctionPairs.h"
#include "tests/support/FixedValues.h"

namespace {

using AgreesWithReference = FixMathStarted;

#ifdef NDEBUG
constexpr std::uint64_t Stride = 4093;
constexpr std::uint64_t ComplexCases = 200000;
#else
// The sanitizer build runs several times slower.
constexpr std::uint64_t Stride = 65521;
constexpr std::uint64_t ComplexCases = 10000;
#endif

TEST_F(AgreesWithReference, RealFunctionsOnStridedInputs) {
    for (const Reference::RealPair& pair : Reference::RealPairs) {
        const Reference::Disagreement d = Reference::CompareReal(pair, 0, std::uint64_t{1} << 32, Stride);
        EXPECT_EQ(d.Count, 0u) << pair.Name << ", first at raw 0x" << std::hex << d.FirstCase;
    }
}

// Every table entry and pi constant, the arctangent's band edges and the
// extremes, each with its neighbours and negations.
TEST_F(AgreesWithReference, RealFunctionsAtTableEdges) {
    std::vector<Fixed> centres(std::begin(Reference::Extremes), std::end(Reference::Extremes));
    centres.insert(centres.end(), FixExpTable.begin(), FixExpTable.end());
    centres.insert(centres.end(), FixInvExpTable.begin(), FixInvExpTable.end());
    centres.insert(centres.end(), {FixPi, FixHalfPi, FixTwoPi, FixInvPi, Raw(0x0039999A), Raw(0x00471C70)});
    std::vector<Fixed> inputs;
    for (const Fixed c : centres) {
        for (const std::uint32_t delta : {0u, 1u, 0xFFFFFFFFu}) {
            const Fixed v = WrapAdd(c, static_cast<Fixed>(delta));
            inputs.push_back(v);
            inputs.push_back(WrapNeg(v));
        }
    }
    for (const Reference::RealPair& pair : Reference::RealPairs) {
        const Reference::Disagreement d = Reference::CompareRealAt(pair, inputs);
        EXPECT_EQ(d.Count, 0u) << pair.Name << ", first at 0x" << std::hex
                               << static_cast<std::uint32_t>(inputs[d.FirstCase]);
    }
}

TEST_F(AgreesWithReference, ComplexFunctionsOnSeededCases) {
    const Reference::Disagreement d = Reference::CompareComplex(Reference::SweepSeed, 0, ComplexCases);
    EXPECT_EQ(d.Count, 0u) << "first at case " << d.FirstCase;
}

}  // namespace
