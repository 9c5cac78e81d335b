// Which lane set a FIXFRACTALS_LANES value chooses on processors of each
// widest set, and the one-line refusals.

#include <gtest/gtest.h>

#include "lanemath/LaneSet.h"

namespace {

// Widest is handed to the choice as data, so one machine can test the rows for processors it does
// not have.
struct ChoiceCase {
    const char* Requested;
    LaneSet Widest;
    LaneSet Chosen;
    const char* Refusal;  // empty when the value is followed
};

TEST(LaneSet, ValuesChooseNarrowerSetsAndRefuseWiderOnes) {
    // Null asks for nothing and gets the widest set. A name gets its own set if the processor
    // reaches it: avx2 gives Avx2 where the widest is Avx512, but is refused where it is None.
    // Names match by exact case, so AVX2 is refused even on Avx512.
    const ChoiceCase cases[] = {
        {nullptr, LaneSet::Avx512, LaneSet::Avx512, ""},
        {"", LaneSet::Avx2, LaneSet::Avx2, ""},
        {nullptr, LaneSet::None, LaneSet::None, ""},
        {"avx512", LaneSet::Avx512, LaneSet::Avx512, ""},
        {"avx2", LaneSet::Avx512, LaneSet::Avx2, ""},
        {"none", LaneSet::Avx512, LaneSet::None, ""},
        {"none", LaneSet::None, LaneSet::None, ""},
        {"avx512", LaneSet::Avx2, LaneSet::Avx2,
         "FIXFRACTALS_LANES=avx512: this processor has no avx512 lanes (its widest are avx2)"},
        {"avx2", LaneSet::None, LaneSet::None,
         "FIXFRACTALS_LANES=avx2: this processor has no avx2 lanes (its widest are none)"},
        {"AVX2", LaneSet::Avx512, LaneSet::Avx512, "FIXFRACTALS_LANES=AVX2: not one of avx512, avx2, none"},
        {"avx", LaneSet::Avx512, LaneSet::Avx512, "FIXFRACTALS_LANES=avx: not one of avx512, avx2, none"},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.Requested == nullptr ? "(unset)" : c.Requested);
        const LaneSetChoice choice = ChooseLaneSet(c.Requested, c.Widest);
        // The whole message is compared, so rewording a refusal means changing the rows above too.
        EXPECT_EQ(choice.Refusal, c.Refusal);
        // Chosen is compared only for a value that is followed; a refused row is held to its
        // message alone.
        if (choice.Refusal.empty()) {
            EXPECT_EQ(choice.Set, c.Chosen);
        }
    }
}

// No widest set is passed in here, so this result depends on the machine running the test.
TEST(LaneSet, TheChosenSetIsOneTheProcessorRuns) { EXPECT_TRUE(ProcessorRuns(ChosenLaneSet())); }

}  // namespace
