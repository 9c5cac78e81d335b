#pragma once
// A view of a program drawn on the in-memory platform, as DrawOnHeadless
// draws the program's own: the screen it leaves is the view's picture.

#include "tools/snapshot/HeadlessDrawing.h"
#include "tools/view/CloudDrawing.h"
#include "tools/view/View.h"

template <Program P>
void DrawViewOnHeadless(const View& view, WorkerPool& threads) {
    HeadlessReset();
    if constexpr (EscapeTimeProgram<P>) {
        StartAndDraw([&] { RenderRowsOnThreads<P>(DefOfView<P>(view), threads); });
    } else {
        StartAndDraw([&view] { DrawCloudOnScreen(view.Cloud); });
    }
}
