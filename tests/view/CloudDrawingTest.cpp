#include <gtest/gtest.h>

#include "fixmath/FixMathInit.h"
#include "fixmath/FixRandom.h"
#include "programs/plasma.h"
#include "tools/view/CloudDrawing.h"
#include "machine/Headless.h"
#include "machine/Screen.h"

namespace {

// The seed of each cloud is where the generator stands after drawing every
// cloud before it, one after another from the initial words.
TEST(CloudDrawing, EachCloudStartsWhereTheOneBeforeLeftTheGenerator) {
    HeadlessReset();
    FixMathInit();
    std::vector<std::uint32_t> seeds;
    SetRandom(RandomInitialState, RandomInitialMultiplier, RandomInitialIncrement);
    for (int cloud = 1; cloud <= 40; ++cloud) {
        seeds.push_back(RandomState);
        SetVideoMode(GraphicsMode);
        DrawPlasma();
    }
    const auto sequential = HeadlessVisibleScreen();
    for (std::uint32_t cloud = 1; cloud <= seeds.size(); ++cloud) EXPECT_EQ(CloudSeed(cloud), seeds[cloud - 1]) << cloud;

    // Drawn alone, the 40th is the same picture as drawn after the others.
    DrawCloudOnScreen(40);
    EXPECT_EQ(HeadlessVisibleScreen(), sequential);
    EXPECT_EQ(RandomMultiplier, RandomInitialMultiplier);
    EXPECT_EQ(RandomIncrement, RandomInitialIncrement);
}

}  // namespace
