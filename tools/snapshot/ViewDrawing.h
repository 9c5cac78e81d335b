#pragma once
// A view of a program drawn on the in-memory platform, as DrawOnHeadless
// draws the program's own: the screen it leaves is the view's picture.

#include "tools/snapshot/HeadlessDrawing.h"
#include "tools/view/CloudDrawing.h"
#include "tools/view/View.h"

template <EscapeTimeProgram P>
DrawingThreads DrawViewOnHeadless(const View& view, ThreadPlan threads) {
    HeadlessReset();
    DrawingThreads used{};
    StartAndDraw([&view, threads, &used] { used = RenderRowsInParallel<P>(DefOfView<P>(view), threads); });
    return used;
}

template <SelfDrawingProgram P>
DrawingThreads DrawViewOnHeadless(const View& view, ThreadPlan /*threads*/) {
    HeadlessReset();
    StartAndDraw([&view] {
        DrawCloudOnScreen(view.Cloud);
    });
    return {};
}
