#pragma once
// A view's picture at any size, in memory: an escape-time program's rows
// counted on a pool's threads straight into the picture, plasma's cloud on
// the in-memory platform at the screen's size, and the palette of the view's
// colours.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "fixmath/CxMathInit.h"
#include "fixmath/FixMathInit.h"
#include "tools/snapshot/HeadlessDrawing.h"
#include "tools/view/CloudDrawing.h"
#include "tools/view/View.h"

struct ViewPicture {
    Raster Size;
    std::vector<std::uint8_t> Indices;  // Size.Width x Size.Height, row-major
    DacTable Colours{};

    // Throws std::bad_alloc when the picture cannot be held.
    explicit ViewPicture(Raster size)
        : Size(size), Indices(static_cast<std::size_t>(size.Width) * static_cast<std::size_t>(size.Height)) {}

    IndexedImage Image() const { return {Indices, Size.Width, Size.Height}; }
};

// Draws the view into the picture, at its size (the screen's for plasma).
// ownView says it is the program's own view, drawn by its own sequence.
template <Program P>
void DrawView(const View& view, bool ownView, WorkerPool& threads, ViewPicture& picture) {
    if constexpr (EscapeTimeProgram<P>) {
        FixMathInit();
        CxMathInit();
        const FractalDef def = DefOfView<P>(view);
        const Raster size = picture.Size;
        const std::span<std::uint8_t> indices(picture.Indices);
        const auto width = static_cast<std::size_t>(size.Width);
        const auto rowOf = [&](int row) { return indices.subspan(static_cast<std::size_t>(row) * width, width); };
        if constexpr (DeepFormProgram<P>) {
            if (view.Format != ViewFormat::Fixed32) {
                WithDeepFormat(view.Format, [&]<class F>(F) {
                    const DeepDef<F> deep = DeepDefOfView<P, F>(view);
                    threads.ForEach(size.Height, [&](int row) { CountDeepRow<P>(deep, size, row, rowOf(row)); });
                });
            }
        }
        if (view.Format == ViewFormat::Fixed32) threads.ForEach(size.Height, [&](int row) { CountRow<P>(def, size, row, rowOf(row)); });
        picture.Colours = SchemeColours(view.Colours, picture.Indices);
    } else {
        HeadlessReset();
        if (ownView) {
            StartAndDraw(DrawPicture<P>);
        } else {
            StartAndDraw([&view] { DrawCloudOnScreen(view.Cloud); });
        }
        // Straight into the picture: a copy of the screen on the stack would
        // not fit under a small stack limit (ulimit -s 64).
        HeadlessCopyVisibleScreen(std::span<std::uint8_t, ScreenBytes>(picture.Indices.data(), ScreenBytes));
        picture.Colours = HeadlessDac();
    }
    picture.Colours = RotatedColours(picture.Colours, view.Rotation);
}
