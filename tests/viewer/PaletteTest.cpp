/*
 * Checks the ramp palette, its rotation and the key buffer by what the headless machine records:
 * DAC contents, the order and number of DAC accesses, retraces and keystrokes. The fixture resets
 * that machine, sets the graphics mode and writes the ramp before each of its tests, so totals
 * read later already include those 256 writes. The rotation tests therefore compare snapshots or
 * differences, and count accesses to entry 0 to show that rotating never touches it.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "machine/Headless.h"
#include "machine/Palette.h"
#include "machine/Screen.h"

namespace {

// The ramp as four runs of 64 entries, written out from its table.
std::array<DacColour, 256> ExpectedRamp() {
    // Neighbouring runs meet on one colour: entries 63 and 64 are both {0, 63, 63}, 127 and 128
    // both {63, 63, 0}, 191 and 192 both {63, 0, 0}.
    std::array<DacColour, 256> ramp{};
    for (int i = 0; i < 64; ++i) {
        const auto up = static_cast<std::uint8_t>(i);
        const auto down = static_cast<std::uint8_t>(63 - i);
        ramp[static_cast<std::size_t>(i)] = {0, up, up};
        ramp[static_cast<std::size_t>(64 + i)] = {up, 63, down};
        ramp[static_cast<std::size_t>(128 + i)] = {63, down, 0};
        ramp[static_cast<std::size_t>(192 + i)] = {down, 0, 0};
    }
    return ramp;
}

class PaletteTest : public ::testing::Test {
protected:
    void SetUp() override {
        HeadlessReset();
        SetVideoMode(GraphicsMode);
        SetRampPalette();
    }
};

TEST_F(PaletteTest, RampContentsAndTheOrderOfItsWrites) {
    const auto dac = HeadlessDac();
    EXPECT_EQ(dac, ExpectedRamp());
    EXPECT_EQ(dac[0], (DacColour{0, 0, 0}));
    EXPECT_EQ(dac[255], (DacColour{0, 0, 0}));
    EXPECT_EQ(dac[65], (DacColour{1, 63, 62}));

    std::vector<int> expectedOrder;
    // The four runs are written in step, one entry of each at a time: 0, 64, 128, 192, then 1, 65,
    // 129, 193.
    for (int i = 0; i < 64; ++i) {
        for (int run = 0; run < 4; ++run) expectedOrder.push_back(run * 64 + i);
    }
    const auto order = HeadlessDacWriteOrder();
    EXPECT_EQ(std::vector<int>(order.begin(), order.end()), expectedOrder);
    EXPECT_EQ(HeadlessCountsSoFar().DacReads, 0u);
}

TEST_F(PaletteTest, OneRotationMovesEntriesDownAndLeavesEntryZeroAlone) {
    const auto before = HeadlessDac();
    const auto countsBefore = HeadlessCountsSoFar();
    RotatePalette();
    const auto after = HeadlessDac();
    // Stops at 254 because entry 255 has no upper neighbour; it takes the old entry 1, which
    // closes a ring of 255 entries.
    for (int i = 1; i <= 254; ++i) EXPECT_EQ(after[static_cast<std::size_t>(i)], before[static_cast<std::size_t>(i + 1)]) << i;
    EXPECT_EQ(after[255], before[1]);
    EXPECT_EQ(after[0], before[0]);

    const auto counts = HeadlessCountsSoFar();
    EXPECT_EQ(counts.DacReads - countsBefore.DacReads, 255u);
    EXPECT_EQ(counts.DacWrites - countsBefore.DacWrites, 255u);
    EXPECT_EQ(counts.Retraces - countsBefore.Retraces, 1u);
    EXPECT_EQ(HeadlessDacReadsOf(0), 0u);
    EXPECT_EQ(HeadlessDacWritesOf(0), 1u);  // by the ramp alone
}

TEST_F(PaletteTest, RotationsFollowTheirClosedFormAndReturnAfter255) {
    const auto start = HeadlessDac();
    for (int k = 1; k <= 255; ++k) {
        RotatePalette();
        if (k == 100 || k == 254) {
            const auto dac = HeadlessDac();
            for (int v = 1; v <= 255; ++v) {
                // Shifting by one keeps the modulo inside entries 1 to 255. For v = 200 and k =
                // 100, (199 + 100) % 255 is 44, so the entry holds what started in 45.
                EXPECT_EQ(dac[static_cast<std::size_t>(v)], start[static_cast<std::size_t>(1 + (v - 1 + k) % 255)])
                    << "entry " << v << " after " << k;
            }
        }
    }
    EXPECT_EQ(HeadlessDac(), start);
    EXPECT_EQ(HeadlessDacReadsOf(0), 0u);
    EXPECT_EQ(HeadlessDacWritesOf(0), 1u);
}

TEST_F(PaletteTest, CyclingRotatesUntilAKeyAndConsumesIt) {
    HeadlessPressKeyAfterRetrace(7);
    CyclePaletteUntilKey();
    auto counts = HeadlessCountsSoFar();
    // Each rotation waits for one retrace, so seven retraces mean seven rotations.
    EXPECT_EQ(counts.Retraces, 7u);
    EXPECT_EQ(counts.KeyReads, 1u);
    EXPECT_EQ(HeadlessKeysWaiting(), 0);

    // A keystroke already waiting still lets one rotation happen.
    HeadlessPressKey();
    CyclePaletteUntilKey();
    counts = HeadlessCountsSoFar();
    // Totals run on from the first cycling: 7 + 1 retraces.
    EXPECT_EQ(counts.Retraces, 8u);
    EXPECT_EQ(counts.KeyReads, 2u);
    EXPECT_EQ(HeadlessKeysWaiting(), 0);
}

TEST(KeyBuffer, HoldsFifteenKeystrokesAndDropsTheRest) {
    HeadlessReset();
    // The last five of these twenty presses find the buffer full.
    for (int i = 0; i < 20; ++i) HeadlessPressKey();
    EXPECT_EQ(HeadlessKeysWaiting(), 15);
    for (int i = 0; i < 15; ++i) {
        EXPECT_TRUE(PlatformKeyWaiting());
        PlatformReadKey();
    }
    EXPECT_FALSE(PlatformKeyWaiting());
}

}  // namespace
