/*
 * Checks on the in-memory platform that entering graphics mode zeroes the frame buffer, and that
 * pixel writes and reads agree on one wrapped offset.
 */
#include <gtest/gtest.h>

#include "machine/Headless.h"
#include "machine/Screen.h"

namespace {

TEST(Screen, GraphicsModeClearsTheWholeFrameBuffer) {
    HeadlessReset();
    PlatformWriteFrame(0, 7);
    // Offset 65535 lies past the 64000 bytes of a 320x200 picture, so clearing only the visible
    // part would fail.
    PlatformWriteFrame(0xFFFF, 9);
    SetVideoMode(GraphicsMode);
    EXPECT_EQ(HeadlessMode(), GraphicsMode);
    for (const auto byte : HeadlessFrameBuffer()) ASSERT_EQ(byte, 0);
    SetVideoMode(TextMode);
    EXPECT_EQ(HeadlessMode(), TextMode);
}

// Offsets are y * 320 + x in 16-bit unsigned arithmetic, without clipping.
TEST(Screen, PixelsAddressTheFrameBufferModulo65536) {
    HeadlessReset();
    SetVideoMode(GraphicsMode);
    const struct {
        std::int16_t X;
        std::int16_t Y;
        // For example, y = -1 gives -320, which wraps to 65536 - 320 = 65216.
        std::uint16_t Offset;
    } cases[] = {
        {0, 0, 0},
        {319, 0, 319},
        {0, 1, 320},
        {319, 199, 63999},
        {256, 204, 0},  // 65536 wraps to 0
        {-1, 0, 65535},
        {0, -1, 65216},
    };
    // Starts at 1 because the mode change leaves zeros; a new value per case keeps an earlier
    // pixel from matching.
    std::uint8_t colour = 1;
    for (const auto& c : cases) {
        PutPixel(c.X, c.Y, colour);
        EXPECT_EQ(HeadlessFrameBuffer()[c.Offset], colour) << c.X << ", " << c.Y;
        EXPECT_EQ(GetPixel(c.X, c.Y), colour) << c.X << ", " << c.Y;
        ++colour;
    }
}

}  // namespace
