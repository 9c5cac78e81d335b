#pragma once
// An escape-time picture drawn by several threads, each taking the next
// undrawn row. Every pixel depends only on its own point and is written to
// its own frame-buffer byte, so the picture is the same for any number of
// threads; nothing else of the platform is touched meanwhile.
//
// The calling thread starts one helper and draws; each helper starts the next
// before it draws, while rows remain. A picture finished before many helpers
// are up so costs the caller one thread start, and a slow one soon has them
// all. The caller waits for the rows, not for the helpers: one started too
// late to find a row, or still waiting for a processor, ends on its own. A
// helper that cannot start ends the chain, and the threads there are draw
// the rows, down to the calling thread alone.

#include <algorithm>
#include <atomic>
#include <memory>
#include <system_error>
#include <thread>

#include "viewer/RenderPlane.h"

// More threads than rows would have nothing to draw.
inline constexpr int MaxDrawingThreads = ScreenHeight;

struct DrawingThreads {
    int Drew = 1;        // threads that drew a row, the calling thread included
    int FailedAt = 0;    // the thread that could not start, counting the caller as 0; 0 if none failed
    int StartError = 0;  // its errno
};

template <EscapeTimeProgram P>
class ParallelRowDrawing : public std::enable_shared_from_this<ParallelRowDrawing<P>> {
public:
    ParallelRowDrawing(const FractalDef& def, int threads) : Def_(def), Count_(std::clamp(threads, 1, MaxDrawingThreads)) {}

    DrawingThreads Draw() {
        Run(0);
        // Each row counts itself done after its last pixel: once all have,
        // every pixel is visible here.
        for (int done = RowsDone_.load(); done < ScreenHeight; done = RowsDone_.load()) RowsDone_.wait(done);
        return {Drew_.load(), FailedAt_.load(), StartError_.load()};
    }

private:
    void Run(int self) {
        const int next = self + 1;
        if (next < Count_ && NextRow_.load() < ScreenHeight) {
            try {
                std::thread([drawing = this->shared_from_this(), next] { drawing->Run(next); }).detach();
            } catch (const std::system_error& e) {
                StartError_.store(e.code().value());
                FailedAt_.store(next);
            }
        }
        int row = NextRow_++;
        if (row < ScreenHeight) ++Drew_;
        for (; row < ScreenHeight; row = NextRow_++) {
            RenderRows<P>(Def_, row, row + 1);
            if (++RowsDone_ == ScreenHeight) RowsDone_.notify_all();
        }
    }

    // Read only while rows remain, which the caller waits for.
    const FractalDef& Def_;
    const int Count_;
    std::atomic<int> NextRow_{0};
    std::atomic<int> RowsDone_{0};
    std::atomic<int> Drew_{0};
    std::atomic<int> FailedAt_{0};  // the thread that could not start, counting the caller as 0
    std::atomic<int> StartError_{0};
};

// Helpers still winding down when this returns hold the shared state, not
// the caller's.
template <EscapeTimeProgram P>
DrawingThreads RenderRowsInParallel(const FractalDef& def, int threads) {
    return std::make_shared<ParallelRowDrawing<P>>(def, threads)->Draw();
}
