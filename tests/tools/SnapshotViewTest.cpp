/*
 * Runs the snapshot program as a separate process and compares what it writes, raw pixel bytes or
 * a PNG, with pictures drawn in the test process or with stored checksums. A view crosses over as
 * text on the command line: either ViewLine builds it from a View, or it is typed and
 * ParseViewLine reads it here too, to know what to expect. Runs given something that cannot be
 * drawn must end with status 2, a line of error and no file in the scratch directory.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "tests/support/GoldenPictures.h"
#include "tests/support/PlainDrawing.h"
#include "tests/tools/ImageFiles.h"
#include "tests/tools/ProgramScreens.h"
#include "tests/tools/SnapshotRun.h"
#include "tools/view/ViewLine.h"
#include "machine/Headless.h"

namespace {

using SnapshotView = SnapshotTest;

// The sizes are compared first because std::equal is given no end for raw and would read past a
// short one. The cast matters where char is signed: index 200 arrives as the char -56 and equals
// 200 only once it is a std::uint8_t again.
bool SamePixels(const Picture& picture, const std::string& raw) {
    return raw.size() == picture.size() && std::equal(picture.begin(), picture.end(), raw.begin(), [](std::uint8_t a, char b) {
               return a == static_cast<std::uint8_t>(b);
           });
}

// zsqr over a window a sixteenth as wide, off centre, drawn by the programs'
// own key-checking renderer.
struct ZsqrZoomed : Zsqr {
    // Only the window differs from Zsqr's definition. The second coordinate falls from top to
    // bottom, so the height 0x000C0000 is subtracted where the width 0x00100000 is added; the two
    // are as 4 to 3.
    static constexpr FractalDef Def{
        .TopLeft = {-0x00123456, 0x00054321},
        .BottomRight = {-0x00123456 + 0x00100000, 0x00054321 - 0x000C0000},
        .Param = Zsqr::Def.Param,
        .EscapeLimit = Zsqr::Def.EscapeLimit,
        .Start = Zsqr::Def.Start,
    };
};

// Each on a main thread's stack of 64 KiB (ulimit -s 64): no drawing holds a
// picture on the stack.
TEST_F(SnapshotView, EveryOwnViewGivesTheProgramsPicture) {
    // A Stack left at RLIM_INFINITY makes StartSnapshot set no limit, so in sanitizer builds,
    // where the assignment below is compiled out, the loop still runs, on the ordinary stack.
    ChildSetup smallStack;
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    smallStack.Stack = 64 * 1024;
#endif
    for (int program = 0; program < ProgramCount; ++program) {
        const std::string name(ProgramNameOf(program));
        const std::string line = ViewLine(OwnView(program));
        SCOPED_TRACE(line);
        // The dash sends the raw pixels to standard output, which Run captures and returns as
        // Output: one byte a pixel with nothing before or after, as SamePixels compares the whole
        // of it.
        const SnapshotResult run = Run({name, "--view", line, "--raw", "-"}, smallStack);
        ASSERT_EQ(run.Status, 0) << run.Errors;
        EXPECT_TRUE(SamePixels(ProgramSequencePictureNamed(name), run.Output));
    }
}

TEST_F(SnapshotView, AnotherWindowIsDrawnWithTheProgramsMap) {
    View view = OwnView(*ProgramIndexNamed("zsqr"));
    view.TopLeft = ZsqrZoomed::Def.TopLeft;
    view.BottomRight = ZsqrZoomed::Def.BottomRight;
    const SnapshotResult run = Run({"zsqr", "--view", ViewLine(view), "--threads", "3", "--raw", "-"});
    ASSERT_EQ(run.Status, 0) << run.Errors;
    const Picture expected = DrawWholePicture<ZsqrZoomed>();
    EXPECT_TRUE(SamePixels(expected, run.Output));
    // Were the view ignored, snapshot would give zsqr's own picture; this shows that the two can
    // be told apart.
    EXPECT_FALSE(SamePixels(ProgramSequencePictureNamed("zsqr"), run.Output));
}

// A view typed in decimal names its program: naming it again is allowed.
TEST_F(SnapshotView, ATypedViewNeedsNoProgramNamed) {
    const std::string typed = "zsqr:centre=-0.5+0.1i:width=0.5";
    const ParsedView view = ParseViewLine(typed);
    ASSERT_TRUE(view.Parsed) << view.Problem;
    const SnapshotResult raw = Run({"zsqr", "--view", ViewLine(*view.Parsed), "--raw", "-"});
    ASSERT_EQ(raw.Status, 0) << raw.Errors;
    EXPECT_FALSE(SamePixels(ProgramSequencePictureNamed("zsqr"), raw.Output));
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--view", typed, "--raw", "-"},
                                                     std::vector<std::string>{"zsqr", "--view", typed, "--raw", "-"},
                                                     std::vector<std::string>{"--view", ViewLine(*view.Parsed), "--raw", "-"}}) {
        const SnapshotResult run = Run(arguments);
        ASSERT_EQ(run.Status, 0) << run.Errors;
        // The third argument from the end is the view in each of the three lists, as they all end
        // in the view, --raw and a dash: index 1 of four, index 2 of five.
        EXPECT_EQ(run.Output, raw.Output) << arguments[arguments.size() - 3];
    }
}

// The second cloud is the one drawn from where the generator stood after the
// first.
TEST_F(SnapshotView, PlasmaDrawsTheCloudItIsGiven) {
    HeadlessReset();
    // Set once, before the first cloud only: setting the initial words again before the second
    // would draw the first one over, and cloud=2 could not be told from cloud=1.
    SetRandom(RandomInitialState, RandomInitialMultiplier, RandomInitialIncrement);
    SetVideoMode(GraphicsMode);
    DrawPlasma();
    const Picture first = HeadlessVisibleScreen();
    SetVideoMode(GraphicsMode);
    DrawPlasma();
    const Picture second = HeadlessVisibleScreen();
    ASSERT_NE(first, second);

    const SnapshotResult run = Run({"plasma", "--view", "plasma:cloud=2", "--raw", "-"});
    ASSERT_EQ(run.Status, 0) << run.Errors;
    EXPECT_TRUE(SamePixels(second, run.Output));
}

// The programs' own cap written out, at the screen's size written out, is
// each program's own picture.
TEST_F(SnapshotView, TheOwnCapAtTheScreensSizeIsTheGoldenPicture) {
    for (const GoldenPicture& golden : GoldenPictures) {
        if (!HasPlane(*ProgramIndexNamed(golden.Program))) continue;
        const std::string line = std::string(golden.Program) + ":cap=65";
        const SnapshotResult run = Run({"--view", line, "--size", "320x200", "--raw", "-"});
        ASSERT_EQ(run.Status, 0) << run.Errors;
        EXPECT_EQ(PictureChecksum(std::span(reinterpret_cast<const std::uint8_t*>(run.Output.data()), run.Output.size())),
                  golden.Checksum)
            << line;
    }
}

// Other caps and sizes: the rows counted on threads into one picture are the
// plain drawing's, each in its place.
TEST_F(SnapshotView, OtherCapsAndSizesAreThePlainDrawing) {
    // The 2x2 picture is at the least size and the least cap that snapshot takes, and has fewer
    // rows than the run has threads. The 61 rows of the zpow picture do not divide evenly among
    // three threads either.
    const struct {
        const char* Line;
        Raster Size;
    } cases[] = {
        {"zsqr:cap=300", {321, 201}},
        {"zpow:centre=0.1+0.6i:width=0.1:cap=1000", {97, 61}},
        {"zsqrim:cap=2", {2, 2}},
        // Its steps fall below one raw unit at 320x200 but not at 100x60 (tanz
        // has no wider format to take such a view on in).
        {"tanz:centre=0.1+0.1i:width=0.00005", {100, 60}},
    };
    for (const auto& c : cases) {
        const std::string size = std::to_string(c.Size.Width) + "x" + std::to_string(c.Size.Height);
        SCOPED_TRACE(std::string(c.Line) + " at " + size);
        // The raster goes into the parsing because it decides whether a window is too small: the
        // tanz line is refused at 320x200 and would leave no Parsed to read.
        const View view = *ParseViewLine(c.Line, c.Size).Parsed;
        const SnapshotResult run = Run({"--view", c.Line, "--size", size, "--threads", "3", "--raw", "-"});
        ASSERT_EQ(run.Status, 0) << run.Errors;
        std::string plain;
        WithProgramAt(view.Program, [&]<class P>(std::type_identity<P>) {
            // WithProgramAt hands the lambda the program's type for its run-time index. PlainRow
            // is compiled only for escape-time programs; for another, plain would stay empty and
            // the comparison below would fail rather than pass unnoticed.
            if constexpr (EscapeTimeProgram<P>) {
                for (int row = 0; row < c.Size.Height; ++row) {
                    const std::vector<std::uint8_t> colours = PlainRow<P>(DefOfView<P>(view), c.Size, row);
                    plain.append(colours.begin(), colours.end());
                }
            }
        });
        EXPECT_TRUE(run.Output == plain);
    }
    // The deeper cap shows: counts beyond the programs' own 65.
    const SnapshotResult deep = Run({"--view", "zsqr:cap=300", "--raw", "-"});
    // Without the cast, counts above 127 would be negative where char is signed and would not pass
    // as greater than 65.
    EXPECT_TRUE(std::any_of(deep.Output.begin(), deep.Output.end(), [](char c) { return static_cast<std::uint8_t>(c) > 65; }));
}

std::vector<Rgb> In8Bits(const DacTable& colours) {
    std::vector<Rgb> rgb;
    for (const DacColour c : colours) rgb.push_back({DacComponentTo8Bits(c.Red), DacComponentTo8Bits(c.Green), DacComponentTo8Bits(c.Blue)});
    return rgb;
}

// The view's colours are the file's palette; its indices stay the counts,
// and the file holds the line of the view it shows.
TEST_F(SnapshotView, TheColoursOfTheLineAreThePalette) {
    const Picture own = ProgramSequencePictureNamed("zsqr");
    for (const char* scheme : {"ramp", "fire", "ice", "grey", "stretch"}) {
        const std::string line = std::string("zsqr:rotation=40:colours=") + scheme;
        SCOPED_TRACE(line);
        const SnapshotResult run = Run({"--view", line, "--rotations", "3", "-o", In("out.png")});
        ASSERT_EQ(run.Status, 0) << run.Errors;
        const PngFile png = ReadPng(In("out.png"));
        ASSERT_TRUE(png.Read);
        // Both ranges have their ends given, so an image with another number of pixels fails too.
        // The indices match the own picture because scheme and rotation change only the palette.
        EXPECT_TRUE(std::equal(own.begin(), own.end(), png.Indices.begin(), png.Indices.end()));
        const ColourScheme colours = *ColourSchemeNamed(scheme);
        // SchemeColours is given the picture because the stretch depends on the indices in use.
        // The finished table is then turned by 43: the line's rotation of 40 and the 3 from
        // --rotations.
        EXPECT_EQ(png.Palette, In8Bits(RotatedColours(SchemeColours(colours, own), 43)));
        View shown = *ParseViewLine(line).Parsed;
        shown.Rotation = 43;
        EXPECT_EQ(png.Texts, (std::vector<std::pair<std::string, std::string>>{{"View", ViewLine(shown)}}));
    }
    // Stretched over the indices in use: the lowest shows the ramp's entry 1,
    // the highest its entry 255.
    const DacTable stretched = SchemeColours(ColourScheme::Stretch, own);
    // Index 0 is ranked as 256, behind every other index, so it is found only in a picture of
    // nothing else: of 0, 5 and 9 the lowest is 5. Index 0 takes no part in the stretch and keeps
    // the ramp's entry 0.
    const std::uint8_t lowest = *std::min_element(own.begin(), own.end(), [](std::uint8_t a, std::uint8_t b) {
        return (a == 0 ? 256 : a) < (b == 0 ? 256 : b);
    });
    const std::uint8_t highest = *std::max_element(own.begin(), own.end());
    ASSERT_LT(lowest, highest);
    EXPECT_EQ(stretched[lowest], RampColour(1));
    EXPECT_EQ(stretched[highest], RampColour(255));
    EXPECT_EQ(stretched[0], RampColour(0));
}

// --rotations turns the view's colours further, and the PNG's line says the
// rotation shown: snapshot --view of that line remakes the file byte for byte.
TEST_F(SnapshotView, TheLineInThePngHoldsTheRotationShown) {
    // Shown is the sum wrapped at 255, so that 254 is followed by 0: 40 + 3 is 43, 254 + 1 is 255
    // and becomes 0, and plasma's 0 + 300 becomes 45.
    const struct {
        const char* Line;
        const char* Rotations;
        int Shown;
    } cases[] = {
        {"zsqr:centre=-0.5+0.1i:width=0.5:rotation=40:colours=fire", "3", 43},
        {"zsqr:rotation=254", "1", 0},
        {"plasma:cloud=2", "300", 45},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Line);
        ASSERT_EQ(Run({"--view", c.Line, "--rotations", c.Rotations, "-o", In("turned.png")}).Status, 0);
        const PngFile png = ReadPng(In("turned.png"));
        ASSERT_TRUE(png.Read);
        ASSERT_EQ(png.Texts.size(), 1u);
        View shown = *ParseViewLine(c.Line).Parsed;
        shown.Rotation = static_cast<std::uint8_t>(c.Shown);
        EXPECT_EQ(png.Texts[0].second, ViewLine(shown));
        ASSERT_EQ(Run({"--view", png.Texts[0].second, "-o", In("again.png")}).Status, 0);
        EXPECT_EQ(ReadWholeFile(In("again.png")), ReadWholeFile(In("turned.png")));
    }
}

// A picture that the process cannot hold is refused before anything is
// drawn or written.
TEST_F(SnapshotView, APictureTooLargeForMemoryIsAMistake) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers need more address space than the limit leaves";
#endif
    ChildSetup limited;
    // This is 192 MiB. At one byte a pixel, 16384 x 16384 takes 256 MiB, so the picture cannot fit
    // whatever else the process uses, though the size itself is within the range --size accepts.
    limited.AddressSpace = rlim_t{192} << 20;
    const SnapshotResult run = Run({"zsqr", "--size", "16384x16384", "-o", In("a.png")}, limited);
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Errors, "snapshot: a 16384x16384 picture does not fit in this process's memory\n");
    EXPECT_TRUE(FilesLeft().empty());
}

// Each row is a command line to be refused and a part of the message expected. A window is too
// small by its step, not its width alone: 0x200 is 512 raw units, less than one for each of 1024
// columns, though over 320 columns it would be more than one.
TEST_F(SnapshotView, AViewThatCannotBeDrawnIsAMistake) {
    const struct {
        std::vector<std::string> Arguments;
        const char* Message;
    } cases[] = {
        {{"zsqr", "--view", "tanz:ff800000,00800000:00800000,ff800000"}, "the view is one of tanz, not of zsqr"},
        {{"zsqr", "--view", "zsqr:ff800000,00800000:00800000"}, "--view: the bottom-right corner '00800000' is not two raw values"},
        {{"zsqr", "--view", "zsqr:00800000,00800000:ff800000,ff800000"}, "--view: the corners are reversed"},
        {{"zsqr", "--view", "zsqr:00000000,00000000:00000100,ffffff00"}, "--view: the window is so small"},
        {{"--view", "tanz:centre=0.1+0.1i:width=0.00005"}, "--view: the window is so small"},
        {{"plasma", "--view", "plasma:cloud=0"}, "--view: '0' is not a cloud number"},
        {{"tanz", "--view", "zsqr:centre=0+0i:width=1"}, "the view is one of zsqr, not of tanz"},
        {{"--view", "zsqr:centre=0+0i:width=512"}, "--view: the window is wider or taller than 32 bits"},
        {{"--view", "zsqr:cap=1"}, "--view: '1' is not a step cap from 2 to 65535"},
        {{"--view", "zsqr:cap=100000"}, "--view: '100000' is not a step cap from 2 to 65535"},
        {{"--view", "zsqr:colours=sepia"}, "--view: 'sepia' is no colour scheme"},
        {{"zsqr", "--size", "0x0"}, "--size: '0x0' is not WIDTHxHEIGHT with each from 2 to 16384"},
        {{"zsqr", "--size", "1x200"}, "--size: '1x200' is not WIDTHxHEIGHT"},
        {{"zsqr", "--size", "16385x16384"}, "--size: '16385x16384' is not WIDTHxHEIGHT"},
        {{"zsqr", "--size", "640"}, "--size: '640' is not WIDTHxHEIGHT"},
        {{"zsqr", "--size", "-2x2"}, "--size: '-2x2' is not WIDTHxHEIGHT"},
        {{"plasma", "--size", "640x400"}, "--size: plasma is drawn only at 320x200"},
        {{"zsqr", "--size", "640x400", "--scale", "2"}, "--scale excludes --size"},
        {{"--view", "zsqr:00000000,00000000:00000200,fffffe00", "--size", "1024x8"}, "--size: at 1024x8 the window is so small"},
        {{"--view", "tanz:ff80000000000000,0080000000000000:0080000000000000,ff80000000000000"},
         "--view: only zsqr, zsqrim and izsqr are drawn in 64 or 128 bits"},
        {{"--view", "zsqr:ff80000000000000,00800000:0080000000000000,ff80000000000000"}, "'00800000' is not a raw value of 64 bits"},
        {{"--view", "zsqr:00000000000000000000000000000000,00000000000000000000000000000000:00000000000000000000000000000100,"
                    "ffffffffffffffffffffffffffffff00"},
         "--view: the window is so small that its steps fall below one raw unit of 128 bits"},
        {{"--view", "zsqr:centre=0+0i:width=0.0000000000000000000000000000000001"}, "steps fall below one raw unit of 128 bits"},
        {{"--view", "izsqr:centre=5.8:width=0.0002"}, "--view: the centre '5.8' is not RE+IMi"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments = c.Arguments;
        // Every run is given a file to write, so that an empty scratch directory shows the refusal
        // came before any output, not that none was asked for.
        arguments.insert(arguments.end(), {"-o", In("a.png")});
        SCOPED_TRACE(arguments[arguments.size() - 3]);
        const SnapshotResult run = Run(arguments);
        EXPECT_EQ(run.Status, 2);
        EXPECT_EQ(run.Output, "");
        EXPECT_NE(run.Errors.find(c.Message), std::string::npos) << run.Errors;
        // One newline means one message, with no usage text or second complaint after it.
        EXPECT_EQ(std::count(run.Errors.begin(), run.Errors.end(), '\n'), 1) << run.Errors;
        EXPECT_TRUE(FilesLeft().empty());
    }
}

}  // namespace
