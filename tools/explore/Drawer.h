#pragma once
// Draws views in the background while the window keeps answering: one
// coordinating thread takes the newest view asked for and draws it in passes
// on the drawing threads; asking for another view cancels the drawing in
// progress, which stops within a row of each thread. Nothing here ever waits
// for a drawing, but the destructor.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <utility>

#include "tools/view/Canvas.h"
#include "tools/view/CloudDrawing.h"
#include "tools/view/View.h"
#include "tools/view/WorkerPool.h"

class Drawer {
public:
    // FixMathInit and CxMathInit must have run. plasma's clouds are drawn on
    // the platform's screen, which nothing else may use meanwhile. Throws
    // std::system_error when no thread can be started to draw.
    explicit Drawer(int threads);
    ~Drawer();
    Drawer(const Drawer&) = delete;
    Drawer& operator=(const Drawer&) = delete;

    // Starts drawing the view at that size (an escape-time program's; plasma
    // is drawn on the screen), after cancelling the drawing in progress;
    // returns the number the drawing is known by, counted from 1.
    std::uint64_t Draw(const View& view, Raster size = ScreenRaster);

    // The number of the last drawing finished: when it is the last one asked
    // for, the canvas holds that view's picture exactly.
    std::uint64_t Finished() const { return FinishedDrawing.load(std::memory_order_acquire); }

    // Calls read(canvas) with the picture of the last size drawn, as drawn
    // so far (the screen's before any), which meanwhile keeps its size.
    template <class Reader>
    void Read(Reader&& read) const {
        const std::scoped_lock hold(PixelsLock);
        read(std::as_const(Pixels));
    }

    // True, once, after a drawing at a size whose picture could not be held;
    // that drawing never finishes.
    bool TakeUnheldSize() { return UnheldSize.exchange(false, std::memory_order_relaxed); }

    const WorkerPool& Threads() const { return *Pool; }

private:
    struct Request {
        View Wanted;
        Raster Size = ScreenRaster;
        std::uint64_t Number = 0;
    };

    void Coordinate();
    bool DrawOne(const View& view, Raster size);
    // Makes the canvas that size, if it can be held.
    bool Resized(Raster size);

    std::optional<WorkerPool> Pool;  // made under Lock, once the coordinator runs
    mutable std::mutex PixelsLock;  // held while Pixels is made another size, and while it is read
    Canvas Pixels;

    std::mutex Lock;
    std::condition_variable Wake;
    std::optional<Request> Next;      // under Lock
    std::uint64_t LastNumber = 0;     // under Lock
    bool Stopping = false;            // under Lock
    std::atomic<bool> Cancelled{false};
    std::atomic<bool> UnheldSize{false};
    std::atomic<std::uint64_t> FinishedDrawing{0};

    DrawingThread Coordinator;  // last: it starts once everything above exists
};
