#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/tools/ProgramScreens.h"
#include "tests/tools/SnapshotRun.h"
#include "tools/view/ViewLine.h"
#include "machine/Headless.h"

namespace {

using SnapshotView = SnapshotTest;

bool SamePixels(const Picture& picture, const std::string& raw) {
    return raw.size() == picture.size() && std::equal(picture.begin(), picture.end(), raw.begin(), [](std::uint8_t a, char b) {
               return a == static_cast<std::uint8_t>(b);
           });
}

// zsqr over a window a sixteenth as wide, off centre, drawn by the programs'
// own key-checking renderer.
struct ZsqrZoomed : Zsqr {
    static constexpr FractalDef Def{
        .TopLeft = {-0x00123456, 0x00054321},
        .BottomRight = {-0x00123456 + 0x00100000, 0x00054321 - 0x000C0000},
        .Param = Zsqr::Def.Param,
        .EscapeLimit = Zsqr::Def.EscapeLimit,
        .Start = Zsqr::Def.Start,
    };
};

TEST_F(SnapshotView, EveryOwnViewGivesTheProgramsPicture) {
    for (int program = 0; program < ProgramCount; ++program) {
        const std::string name(ProgramNameOf(program));
        const std::string line = ViewLine(OwnView(program));
        SCOPED_TRACE(line);
        const SnapshotResult run = Run({name, "--view", line, "--raw", "-"});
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
        EXPECT_EQ(run.Output, raw.Output) << arguments[arguments.size() - 3];
    }
}

// The second cloud is the one drawn from where the generator stood after the
// first.
TEST_F(SnapshotView, PlasmaDrawsTheCloudItIsGiven) {
    HeadlessReset();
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

TEST_F(SnapshotView, AViewThatCannotBeDrawnIsAMistake) {
    const struct {
        std::vector<std::string> Arguments;
        const char* Message;
    } cases[] = {
        {{"zsqr", "--view", "tanz:ff800000,00800000:00800000,ff800000"}, "the view is one of tanz, not of zsqr"},
        {{"zsqr", "--view", "zsqr:ff800000,00800000:00800000"}, "--view: the bottom-right corner '00800000' is not two raw values"},
        {{"zsqr", "--view", "zsqr:00800000,00800000:ff800000,ff800000"}, "--view: the corners are reversed"},
        {{"zsqr", "--view", "zsqr:00000000,00000000:00000100,ffffff00"}, "--view: the window is so small"},
        {{"plasma", "--view", "plasma:cloud=0"}, "--view: '0' is not a cloud number"},
        {{"tanz", "--view", "zsqr:centre=0+0i:width=1"}, "the view is one of zsqr, not of tanz"},
        {{"--view", "zsqr:centre=0+0i:width=512"}, "--view: the window is wider or taller than 32 bits"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments = c.Arguments;
        arguments.insert(arguments.end(), {"-o", In("a.png")});
        SCOPED_TRACE(arguments[arguments.size() - 3]);
        const SnapshotResult run = Run(arguments);
        EXPECT_EQ(run.Status, 2);
        EXPECT_EQ(run.Output, "");
        EXPECT_NE(run.Errors.find(c.Message), std::string::npos) << run.Errors;
        EXPECT_EQ(std::count(run.Errors.begin(), run.Errors.end(), '\n'), 1) << run.Errors;
        EXPECT_TRUE(FilesLeft().empty());
    }
}

}  // namespace
