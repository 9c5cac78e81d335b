// Runs in a process of its own: the program as loaded, with the generator
// never set, draws the same picture as from the initial words.

#include <gtest/gtest.h>

#include "programs/plasma.h"
#include "tests/support/HeadlessRun.h"

namespace {

TEST(PlasmaAsLoaded, DrawsThePictureOfTheInitialWords) {
    HeadlessReset();
    HeadlessPressKeyAfterRetrace(1);
    EXPECT_EQ(RunPlasmaProgram(), 0);
    EXPECT_EQ(PictureChecksum(HeadlessVisibleScreen()), 9672612178704531996u);
}

}  // namespace
