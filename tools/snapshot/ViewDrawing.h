#pragma once
// A view of a program drawn on the in-memory platform, as DrawOnHeadless
// draws the program's own: the screen it leaves is the view's picture.

#include <atomic>

#include "tools/snapshot/HeadlessDrawing.h"
#include "tools/view/CloudDrawing.h"
#include "tools/view/View.h"

template <EscapeTimeProgram P>
DrawingThreads DrawViewOnHeadless(const View& view, int threads) {
    HeadlessReset();
    FixMathInit();
    CxMathInit();
    SetVideoMode(GraphicsMode);
    SetRampPalette();
    return RenderRowsInParallel<P>(DefOfView<P>(view), threads);
}

template <SelfDrawingProgram P>
DrawingThreads DrawViewOnHeadless(const View& view, int /*threads*/) {
    HeadlessReset();
    FixMathInit();
    SetVideoMode(GraphicsMode);
    SetRampPalette();
    CloudSequence clouds;
    const std::atomic<bool> never{false};
    DrawCloudOnScreen(clouds, view.Cloud, never);
    return {};
}
