/*
 * Checks the picture files of the snapshot tool against references made without its writers: the
 * program's own sequence for the indices and RotatedRamp for the palettes. The SnapshotFiles tests
 * run the tool, make sure that it succeeded, and then compare the decoded file or its raw bytes.
 * The SnapshotEncoders test calls the three writers directly on a stream that refuses every write,
 * to see which error comes out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>

#include "tests/tools/ImageFiles.h"
#include "tests/tools/ProgramScreens.h"
#include "tests/tools/SnapshotRun.h"
#include "tools/image/GifWriter.h"
#include "tools/image/PngWriter.h"
#include "tools/image/RawWriter.h"

namespace {

std::vector<std::uint8_t> Bytes(const Picture& picture) { return {picture.begin(), picture.end()}; }
// Gives the same type as the overload for pictures, so the two compare directly. A char of
// negative value becomes the byte it stands for, -1 becoming 255.
std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

using SnapshotFiles = SnapshotTest;

// One escape-time program and plasma, before and after the cycle has passed
// its start.
TEST_F(SnapshotFiles, PngHoldsTheHeadlessPictureAndPaletteWithShownPixelShape) {
    // The cycle has 255 steps. After 7 rotations entry 1 shows the colour first loaded into entry
    // 8; after 300 it shows that of entry 46, since 300 mod 255 is 45.
    const struct {
        const char* Program;
        std::uint64_t Rotations;
    } cases[] = {{"zsqr", 0}, {"zsqr", 7}, {"plasma", 0}, {"plasma", 300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Program) + " after " + std::to_string(c.Rotations) + " rotations");
        const SnapshotResult run = Run({c.Program, "--rotations", std::to_string(c.Rotations), "-o", In("picture.png")});
        ASSERT_EQ(run.Status, 0) << run.Errors;
        const PngFile png = ReadPng(In("picture.png"));
        ASSERT_TRUE(png.Read);
        EXPECT_EQ(png.Width, 320u);
        EXPECT_EQ(png.Height, 200u);
        EXPECT_EQ(png.BitDepth, 8);
        EXPECT_EQ(png.ColourType, PNG_COLOR_TYPE_PALETTE);
        // Compares the size as well, so the file has to carry all 256 entries.
        EXPECT_EQ(png.Palette, In8Bits<Rgb>(RotatedRamp(c.Rotations)));
        EXPECT_TRUE(png.Indices == Bytes(ProgramSequencePictureNamed(c.Program)));
        // 6 pixels per unit across and 5 down: each pixel 5 wide, 6 high.
        EXPECT_TRUE(png.HasPhys);
        EXPECT_EQ(png.PhysX, 6u);
        EXPECT_EQ(png.PhysY, 5u);
        EXPECT_EQ(png.PhysUnit, PNG_RESOLUTION_UNKNOWN);
    }
}

TEST_F(SnapshotFiles, ScaleRepeatsWholePixelsAndAspectStretchesToFourByThree) {
    const Picture picture = ProgramSequencePictureNamed("izsqr");
    // With a scale of 5 the stretch gives whole blocks, 5 wide and 6 high. Without a scale, 240
    // rows from 200 is a factor of 1.2, so no block height fits and 0 selects the other formula.
    // Once stretched, the pixels are square, hence a shape of 1 to 1 instead of 6 to 5.
    const struct {
        std::vector<std::string> Options;
        png_uint_32 Width, Height;
        int BlockWidth, BlockHeight;  // 0: rows by nearest neighbour
        png_uint_32 PhysX, PhysY;
    } cases[] = {
        {{"--scale", "3"}, 960, 600, 3, 3, 6, 5},
        {{"--scale", "5", "--aspect"}, 1600, 1200, 5, 6, 1, 1},
        {{"--aspect"}, 320, 240, 1, 0, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Options.front() + " " + (c.Options.size() > 1 ? c.Options[1] : ""));
        std::vector<std::string> arguments{"izsqr", "-o", In("big.png")};
        arguments.insert(arguments.end(), c.Options.begin(), c.Options.end());
        const SnapshotResult run = Run(arguments);
        ASSERT_EQ(run.Status, 0) << run.Errors;
        const PngFile png = ReadPng(In("big.png"));
        ASSERT_TRUE(png.Read);
        ASSERT_EQ(png.Width, c.Width);
        ASSERT_EQ(png.Height, c.Height);
        EXPECT_EQ(png.PhysX, c.PhysX);
        EXPECT_EQ(png.PhysY, c.PhysY);
        std::vector<int> sourceRowOf(png.Height);
        for (png_uint_32 y = 0; y < png.Height; ++y) {
            // Blocks of 6 put row 7 in source row 1. By nearest neighbour, rows 0 and 1 both give
            // source row 0 (200 / 240 rounds down to 0), row 2 gives 1, and the last row, 239,
            // gives 199.
            const int sourceRow = c.BlockHeight != 0 ? static_cast<int>(y) / c.BlockHeight : static_cast<int>(y * 200 / png.Height);
            sourceRowOf[y] = sourceRow;
            for (png_uint_32 x = 0; x < png.Width; ++x) {
                const auto source = picture[static_cast<std::size_t>(sourceRow * ScreenWidth + static_cast<int>(x) / c.BlockWidth)];
                // Stops at the first wrong pixel, as one shifted row would otherwise report
                // thousands.
                ASSERT_EQ(png.Indices[y * png.Width + x], source) << "(" << x << ", " << y << ")";
            }
        }
        // Nearest neighbour shows every source row, each once or twice.
        for (int row = 0; row < ScreenHeight; ++row) {
            // For blocks the upper limit is enough to force an exact count: 600 rows shared by 200
            // sources, none shown more than 3 times, means 3 each. By nearest neighbour, 40 of the
            // 200 rows are shown twice.
            const auto times = std::count(sourceRowOf.begin(), sourceRowOf.end(), row);
            EXPECT_TRUE(times >= 1 && times <= (c.BlockHeight != 0 ? c.BlockHeight : 2)) << "row " << row << " shown " << times;
        }
    }
}

// The files are compared byte for byte, so they may hold nothing else that differs between the
// runs, such as the number of rotations asked for.
TEST_F(SnapshotFiles, AWholeCycleOfRotationsGivesTheSamePng) {
    ASSERT_EQ(Run({"zsqr", "-o", In("0.png")}).Status, 0);
    ASSERT_EQ(Run({"zsqr", "--rotations", "255", "-o", In("255.png")}).Status, 0);
    // One step short of the cycle has to differ; without this, a tool that ignored the option
    // would pass.
    ASSERT_EQ(Run({"zsqr", "--rotations", "254", "-o", In("254.png")}).Status, 0);
    EXPECT_EQ(ReadWholeFile(In("255.png")), ReadWholeFile(In("0.png")));
    EXPECT_NE(ReadWholeFile(In("254.png")), ReadWholeFile(In("0.png")));
}

TEST_F(SnapshotFiles, RawIsTheHeadlessFrameBufferToAFileOrStandardOutput) {
    for (const char* program : {"zsqrim", "plasma"}) {
        SCOPED_TRACE(program);
        const auto expected = Bytes(ProgramSequencePictureNamed(program));
        const SnapshotResult toFile = Run({program, "--raw", In("screen.raw")});
        ASSERT_EQ(toFile.Status, 0) << toFile.Errors;
        EXPECT_TRUE(Bytes(ReadWholeFile(In("screen.raw"))) == expected);
        const SnapshotResult toOutput = Run({program, "--raw", "-"});
        ASSERT_EQ(toOutput.Status, 0) << toOutput.Errors;
        EXPECT_TRUE(Bytes(toOutput.Output) == expected);
        // Standard output carries the picture alone, and no report of a written file appears.
        EXPECT_EQ(toOutput.Errors, "");
    }
}

// Every frame has the picture's indices, its own 50-a-second delay and the
// palette of one more rotation, and the animation loops for ever: 255
// rotations bring the first frame back.
TEST_F(SnapshotFiles, GifIsTheWholePaletteCycleLoopingForever) {
    // Starting at 3 tells a cycle that honours the option from one that starts at the first
    // palette. Frame k shows 3 + k rotations, so frame 252 is back at the unrotated ramp.
    const SnapshotResult run = Run({"zsqr", "--rotations", "3", "-o", In("cycle.gif")});
    ASSERT_EQ(run.Status, 0) << run.Errors;
    const GifFile gif = ReadGif(In("cycle.gif"));
    ASSERT_TRUE(gif.Read);
    EXPECT_EQ(gif.Width, 320);
    EXPECT_EQ(gif.Height, 200);
    EXPECT_EQ(gif.AspectByte, GifAspectOfShownPixels);
    EXPECT_TRUE(gif.LoopsForever);
    ASSERT_EQ(gif.Frames.size(), 255u);
    const auto indices = Bytes(ProgramSequencePictureNamed("zsqr"));
    // The largest index in use sets how long a frame's colour table has to be.
    const auto highest = *std::max_element(indices.begin(), indices.end());
    for (std::size_t k = 0; k < gif.Frames.size(); ++k) {
        const GifFrame& frame = gif.Frames[k];
        SCOPED_TRACE("frame " + std::to_string(k));
        // GIF delays are in hundredths of a second, so 2 is a fiftieth.
        EXPECT_EQ(frame.DelayTime, 2);
        EXPECT_EQ(frame.DisposalMode, DISPOSE_DO_NOT);
        EXPECT_EQ(frame.TransparentColour, NO_TRANSPARENT_COLOR);
        EXPECT_TRUE(frame.Indices == indices);
        // The table may be shorter than 256 entries as long as it covers every index used. It is
        // then compared with just as many entries of the ramp.
        ASSERT_GT(frame.Colours.size(), std::size_t{highest});
        EXPECT_EQ(frame.Colours, In8Bits<Rgb>(RotatedRamp(3 + k), frame.Colours.size()));
    }
}

// A write that fails partway, as on a full disk, comes back from inside each
// library with the system's reason.
TEST(SnapshotEncoders, AFailedWriteGivesTheSystemsReason) {
    // A stream whose device is the function below; glibc takes a return of 0 from it as a failed
    // write and leaves errno for the caller.
    cookie_io_functions_t full{};
    full.write = [](void*, const char*, std::size_t) -> ssize_t {
        errno = ENOSPC;
        return 0;
    };
    const Picture picture = ProgramSequencePictureNamed("zsqr");
    ScreenIndices indices{};
    std::copy(picture.begin(), picture.end(), indices.begin());
    const DacTable palette = RotatedRamp(0);
    // Two palettes make a cycle of two frames, enough to run the GIF writer.
    const DacTable cycle[] = {palette, RotatedRamp(1)};
    // Gives the error code that the writer threw, 0 if it threw nothing and -1 if the stream could
    // not be made, so neither of the last two can pass for ENOSPC.
    const auto failureOf = [&full](auto write) -> int {
        std::FILE* file = fopencookie(nullptr, "wb", full);
        if (file == nullptr) return -1;
        // Has to come before the first write, since a stream's buffering may be set only before it
        // is used.
        std::setvbuf(file, nullptr, _IONBF, 0);  // every write reaches the device
        int error = 0;
        try {
            write(file);
        } catch (const std::system_error& e) {
            error = e.code().value();
        }
        // Stands after the try block, so the stream is closed whether or not the writer threw a
        // system error.
        std::fclose(file);
        return error;
    };
    EXPECT_EQ(failureOf([&](std::FILE* f) { WritePng(f, indices, palette, Enlargement{}); }), ENOSPC);
    EXPECT_EQ(failureOf([&](std::FILE* f) { WriteGif(f, indices, cycle, Enlargement{}); }), ENOSPC);
    EXPECT_EQ(failureOf([&](std::FILE* f) { WriteRaw(f, indices); }), ENOSPC);
}

}  // namespace
