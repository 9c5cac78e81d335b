#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "tests/tools/ProgramScreens.h"
#include "tools/view/CloudDrawing.h"
#include "tools/view/ProgressiveDrawing.h"
#include "tools/view/View.h"
#include "machine/Headless.h"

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
    Canvas canvas;
    for (auto& pixel : canvas.Pixels) pixel.store(0xEE);
    bool finished = false;
    WithProgramAt(program, [&]<class P>(std::type_identity<P>) {
        if constexpr (EscapeTimeProgram<P>) {
            std::vector<int> passes;
            WorkerPool threads(5);
            finished = DrawProgressively<P>(DefOfView<P>(OwnView(program)), canvas, threads, Never, [&](int block) { passes.push_back(block); });
            EXPECT_EQ(passes, (std::vector<int>{8, 4, 2, 1}));
        } else {
            finished = DrawCloud(1, canvas, Never);
        }
    });
    EXPECT_TRUE(finished);
    EXPECT_EQ(CanvasCopy(canvas), std::vector<std::uint8_t>(expected.begin(), expected.end())) << ProgramNameOf(program);
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, ProgressiveDrawing, ::testing::Range(0, ProgramCount),
                         [](const ::testing::TestParamInfo<int>& info) { return std::string(ProgramNameOf(info.param)); });

// Each pass before the last shows the picture in blocks, 8x8, then 4x4, then
// 2x2, the top row of each exact and the rows below it the colour of its
// top-left pixel; a cancel stops the drawing before the next pass.
TEST(ProgressiveDrawingPasses, EachPassRefinesThePreviewAndACancelEndsTheDrawing) {
    FixMathInit();
    CxMathInit();
    const Picture& picture = DrawWholePicture<Zsqr>();
    for (const int block : {8, 4, 2}) {
        SCOPED_TRACE(block);
        Canvas canvas;
        WorkerPool threads(3);
        std::atomic<bool> cancelled{false};
        std::vector<std::uint8_t> preview;
        const bool finished = DrawProgressively<Zsqr>(Zsqr::Def, canvas, threads, cancelled, [&](int pass) {
            if (pass != block) return;
            preview = CanvasCopy(canvas);
            cancelled = true;
        });
        EXPECT_FALSE(finished);
        for (int row = 0; row < ScreenHeight; ++row) {
            for (int col = 0; col < ScreenWidth; ++col) {
                ASSERT_EQ(preview[static_cast<std::size_t>(row * ScreenWidth + col)],
                          row % block == 0 ? PixelOf(picture, col, row) : PixelOf(picture, col / block * block, row / block * block))
                    << col << "," << row;
            }
        }
        EXPECT_EQ(CanvasCopy(canvas), preview);
    }
}

}  // namespace
