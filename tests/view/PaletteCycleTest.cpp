#include <gtest/gtest.h>

#include "tools/view/PaletteCycle.h"
#include "machine/Headless.h"

namespace {

// The programs' palette after that many rotations of the ramp.
DacTable ProgramsPaletteAfter(int rotations) {
    HeadlessReset();
    SetRampPalette();
    for (int i = 0; i < rotations; ++i) RotatePalette();
    return HeadlessDac();
}

// The colours after those retraces, which must say how many rotations they made.
DacTable AfterRetraces(PaletteCycle cycle, int retraces, int rotations) {
    int made = 0;
    for (int i = 0; i < retraces; ++i) made += AtRetrace(cycle);
    EXPECT_EQ(made, rotations) << "rotations told";
    return cycle.Colours;
}

// At the programs' speed each retrace is one of the programs' rotations; the
// other speeds make whole or fractional rotations a retrace, the fractions
// adding up across retraces.
TEST(PaletteCycle, TurnsAsTheProgramsTurnAtEverySpeed) {
    EXPECT_EQ(RampCycle().Colours, ProgramsPaletteAfter(0));
    const struct {
        int Speed;
        int Retraces;
        int Rotations;
    } cases[] = {
        {ProgramsCycleSpeed, 1, 1}, {ProgramsCycleSpeed, 300, 300}, {0, 7, 0}, {0, 8, 1},   {0, 20, 2},
        {1, 3, 0},                  {2, 3, 1},                      {4, 5, 10}, {6, 4, 32},
    };
    for (const auto& c : cases) {
        PaletteCycle cycle = RampCycle();
        cycle.Speed = c.Speed;
        EXPECT_EQ(AfterRetraces(cycle, c.Retraces, c.Rotations), ProgramsPaletteAfter(c.Rotations)) << c.Speed << " for " << c.Retraces;
    }
}

TEST(PaletteCycle, PausingHoldsTheColoursAndTheSpeedStaysInItsRange) {
    PaletteCycle cycle = RampCycle();
    AtRetrace(cycle);
    cycle.Paused = true;
    EXPECT_EQ(AfterRetraces(cycle, 50, 0), ProgramsPaletteAfter(1));
    cycle.Paused = false;
    EXPECT_EQ(AfterRetraces(cycle, 2, 2), ProgramsPaletteAfter(3));

    for (int i = 0; i < 20; ++i) ChangeSpeed(cycle, 1);
    EXPECT_EQ(cycle.Speed, static_cast<int>(CycleSpeeds.size()) - 1);
    for (int i = 0; i < 20; ++i) ChangeSpeed(cycle, -1);
    EXPECT_EQ(cycle.Speed, 0);
}

}  // namespace
