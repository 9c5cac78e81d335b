// snapshot's pictures of 64- and 128-bit views against the plain rules of
// tests/oracle/ReferenceDeep.h, pixel by pixel, and the line their PNG holds.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/oracle/ReferenceDeep.h"
#include "tests/tools/ImageFiles.h"
#include "tests/tools/SnapshotRun.h"

namespace {

using SnapshotDeep = SnapshotTest;
using namespace Reference;

// A raw part of 16 or 32 hexadecimal digits as a plain integer.
Big PartOf(const std::string& hex) {
    Big value;
    for (const char digit : hex) {
        value = Product(value, BigOf(16));
        // stoi throws on a character that is no hexadecimal digit, so a mistyped corner ends the
        // test instead of giving a wrong number.
        value = Sum(value, BigOf(std::stoi(std::string(1, digit), nullptr, 16)));
    }
    // Four bits a digit: 16 digits wrap at 64 bits and 32 at 128. Until then a part starting with
    // f is still a large positive number.
    return Wrapped(value, static_cast<int>(hex.size()) * 4);
}

// The counts of the three quadratic programs, by the plain rules, for the
// corners written in the format of their digits, and snapshot's.
TEST_F(SnapshotDeep, CountsAreThePlainRules) {
    // The left and right edges of a 64-bit window share their upper 32 bits (00332b8c in the first
    // case), and those of a 128-bit window their upper 64, so a narrower format would merge all
    // columns.
    const struct {
        const char* Program;
        bool TimesI;
        bool ImaginaryBound;
        std::string TopLeft[2];
        std::string BottomRight[2];
    } cases[] = {
        // Windows 2^-40 wide (64 bits) and 2^-100 wide (128 bits) on the edge of each set.
        {"zsqr", false, false, {"00332b8c5e326e1a", "fff65a4f00001555"}, {"00332b8c5e32ae1a", "fff65a4effffeaab"}},
        {"zsqrim", false, true, {"ffe99852a6f405c7", "fffb7f9b00001555"}, {"ffe99852a6f445c7", "fffb7f9affffeaab"}},
        {"izsqr", true, false, {"ffe2ffda30b0e0b0", "ffdb568000001555"}, {"ffe2ffda30b120b0", "ffdb567fffffeaab"}},
        {"zsqr", false, false, {"00332b8c5e328e1904bb17dd64c13636", "fff65a4f000000000000000000015555"},
         {"00332b8c5e328e1904bb17dd64c53636", "fff65a4efffffffffffffffffffeaaab"}},
        {"izsqr", true, false, {"ffe2ffda30b100afa7a1bdeac81919ae", "ffdb5680000000000000000000015555"},
         {"ffe2ffda30b100afa7a1bdeac81d19ae", "ffdb567ffffffffffffffffffffeaaab"}},
    };
    // The grid has the windows' proportions: the first is 0x4000 raw units wide and 0x2aaa high, a
    // ratio of 1.5, as 24 to 16.
    constexpr int columns = 24;
    constexpr int rows = 16;
    constexpr int cap = 400;
    for (const auto& c : cases) {
        const std::string line = std::string(c.Program) + ":" + c.TopLeft[0] + "," + c.TopLeft[1] + ":" + c.BottomRight[0] + "," +
                                 c.BottomRight[1] + ":cap=" + std::to_string(cap);
        SCOPED_TRACE(line);
        // The size is spelled out again as text and must change together with columns and rows.
        const SnapshotResult run = Run({"--view", line, "--size", "24x16", "--raw", "-"});
        ASSERT_EQ(run.Status, 0) << run.Errors;
        // One byte a pixel, 384 in all; the loops below index the output on the strength of this.
        ASSERT_EQ(run.Output.size(), std::size_t{columns * rows});
        const Width w = c.TopLeft[0].size() == 16 ? Width64 : Width128;
        const int widening = w.Bits - 32;
        // Puts a 32-bit raw value into the top of the wider format: 0x01000000, which is 2^24,
        // becomes 2^56 for 64 bits and 2^120 for 128.
        const auto widened = [&](std::int64_t raw32) { return Product(BigOf(raw32), PowerOfTwo(widening)); };
        const BigComplex start = std::string(c.Program) == "zsqr" ? BigComplex{widened(0x00066666), widened(-0x000CCCCC)} : BigComplex{};
        const BigComplex topLeft{PartOf(c.TopLeft[0]), PartOf(c.TopLeft[1])};
        const BigComplex bottomRight{PartOf(c.BottomRight[0]), PartOf(c.BottomRight[1])};
        std::vector<int> counts;
        bool varied = false;
        for (int row = 0; row < rows; ++row) {
            for (int col = 0; col < columns; ++col) {
                const int expected = QuadraticColour(topLeft, bottomRight, columns, rows, col, row, start, widened(0x01000000), cap,
                                                     c.TimesI, c.ImaginaryBound, w);
                // Rows follow one another from the top, so pixel 5,2 is byte 53. The cast keeps
                // values above 127 from turning negative where char is signed.
                const auto counted = static_cast<std::uint8_t>(run.Output[static_cast<std::size_t>(row * columns + col)]);
                ASSERT_EQ(counted, expected) << "pixel " << col << "," << row;
                // Compares with the top left pixel, and stops recomputing it once a difference is
                // found.
                varied = varied || expected != QuadraticColour(topLeft, bottomRight, columns, rows, 0, 0, start, widened(0x01000000),
                                                               cap, c.TimesI, c.ImaginaryBound, w);
            }
        }
        // A window of one colour would match even if the pixels' coordinates were wrong, so it
        // would prove nothing.
        EXPECT_TRUE(varied) << "the window shows one colour only";
    }
}

// The PNG's line carries the corners in the format drawn, and draws the
// same picture again.
TEST_F(SnapshotDeep, ThePngsLineIsTheViewInItsFormat) {
    // The narrower width is the one that needs 128 bits.
    for (const std::string typed : {"zsqr:centre=0.7+0.1i:width=0.0001", "izsqr:centre=0.1+0.2i:width=0.0000000000001"}) {
        const SnapshotResult run = Run({"--view", typed, "-o", In("a.png")});
        ASSERT_EQ(run.Status, 0) << run.Errors;
        const PngFile png = ReadPng(In("a.png"));
        ASSERT_EQ(png.Texts.size(), 1u);
        const std::string& line = png.Texts[0].second;
        // Counts what lies between the first colon and the first comma, the left edge's digits:
        // with the colon at 4 and the comma at 21, that is 16.
        const std::size_t digits = line.find(',') - line.find(':') - 1;
        EXPECT_EQ(digits, typed.starts_with("zsqr") ? 16u : 32u) << line;
        const SnapshotResult again = Run({"--view", line, "-o", In("b.png")});
        ASSERT_EQ(again.Status, 0) << again.Errors;
        // Whole files are compared, so the line held in the second PNG must also equal the one it
        // was drawn from.
        EXPECT_EQ(ReadWholeFile(In("a.png")), ReadWholeFile(In("b.png")));
    }
}

}  // namespace
