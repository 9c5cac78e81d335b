#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "tests/tools/ProgramScreens.h"
#include "tools/view/CloudDrawing.h"
#include "tools/view/ProgressiveDrawing.h"
#include "tools/view/View.h"
#include "viewer/Headless.h"

namespace {

const std::atomic<bool> Never{false};

class ProgressiveDrawing : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        HeadlessReset();
        FixMathInit();
        CxMathInit();
    }
};

// Drawn in passes on several threads, each program's own view is its
// picture, pixel for pixel; plasma's first cloud is its picture too.
TEST_P(ProgressiveDrawing, OwnViewsGiveTheProgramsPictures) {
    const int program = GetParam();
    const Picture expected = ProgramSequencePictureNamed(ProgramNameOf(program));
    static Canvas canvas;
    for (auto& pixel : canvas) pixel.store(0xEE);
    bool finished = false;
    WithProgramAt(program, [&]<class P>(std::type_identity<P>) {
        if constexpr (EscapeTimeProgram<P>) {
            std::vector<int> passes;
            finished = DrawProgressively<P>(DefOfView<P>(OwnView(program)), canvas, 5, Never, [&](int block) { passes.push_back(block); });
            EXPECT_EQ(passes, (std::vector<int>{8, 4, 2, 1}));
        } else {
            finished = DrawCloud(1, canvas, Never);
        }
    });
    EXPECT_TRUE(finished);
    EXPECT_EQ(CanvasCopy(canvas), expected) << ProgramNameOf(program);
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, ProgressiveDrawing, ::testing::Range(0, ProgramCount),
                         [](const ::testing::TestParamInfo<int>& info) { return std::string(ProgramNameOf(info.param)); });

// The first pass shows every 8th pixel of every 8th row as its 8x8 block;
// a cancel stops the drawing before the next pass.
TEST(ProgressiveDrawingPasses, TheFirstPassIsABlockPreviewAndACancelEndsTheDrawing) {
    FixMathInit();
    CxMathInit();
    const Picture& picture = DrawWholePicture<Zsqr>();
    static Canvas canvas;
    std::atomic<bool> cancelled{false};
    CanvasPicture preview{};
    const bool finished = DrawProgressively<Zsqr>(Zsqr::Def, canvas, 3, cancelled, [&](int block) {
        EXPECT_EQ(block, 8);
        preview = CanvasCopy(canvas);
        cancelled = true;
    });
    EXPECT_FALSE(finished);
    for (int row = 0; row < ScreenHeight; ++row) {
        for (int col = 0; col < ScreenWidth; ++col) {
            ASSERT_EQ(preview[static_cast<std::size_t>(row * ScreenWidth + col)], PixelOf(picture, col / 8 * 8, row / 8 * 8))
                << col << "," << row;
        }
    }
    EXPECT_EQ(CanvasCopy(canvas), preview);
}

TEST(ProgressiveDrawingPasses, EveryPixelIsDrawnInExactlyOnePass) {
    for (int row = 0; row < ScreenHeight; ++row) {
        for (int col = 0; col < ScreenWidth; ++col) {
            int passes = 0;
            for (const int block : PassBlockSizes) passes += DrawnFirstInPass(col, row, block) ? 1 : 0;
            ASSERT_EQ(passes, 1) << col << "," << row;
        }
    }
}

}  // namespace
