#pragma once
// An escape-time picture drawn by several threads, each taking the next
// undrawn row. Every pixel depends only on its own point and is written to
// its own frame-buffer byte, so the picture is the same for any number of
// threads; nothing else of the platform is touched meanwhile.
//
// The calling thread starts one helper and draws; each helper starts the next
// before it draws, while rows remain. A picture finished before many helpers
// are up so costs the caller one thread start, and a slow one soon has them
// all. A helper that cannot start ends the chain: the rows are drawn by the
// threads there are, down to the calling thread alone.

#include <algorithm>
#include <array>
#include <atomic>
#include <system_error>
#include <thread>

#include "viewer/RenderPlane.h"

// More threads than rows would have nothing to draw.
inline constexpr int MaxDrawingThreads = ScreenHeight;

struct DrawingThreads {
    int Used = 1;        // the calling thread included
    int StartError = 0;  // the errno of the helper that could not start, if one could not
};

template <EscapeTimeProgram P>
class ParallelRowDrawing {
public:
    ParallelRowDrawing(const FractalDef& def, int threads) : Def_(def), Count_(std::clamp(threads, 1, MaxDrawingThreads)) {}

    DrawingThreads Draw() {
        Run(0);
        // Helper i is started by thread i - 1, before that thread ends: once
        // it has been joined, helper i's slot is settled.
        DrawingThreads used;
        for (int i = 1; i < Count_ && Helpers_[Slot(i)].joinable(); ++i) {
            Helpers_[Slot(i)].join();
            ++used.Used;
        }
        used.StartError = StartError_;
        return used;
    }

private:
    static std::size_t Slot(int thread) { return static_cast<std::size_t>(thread); }

    void Run(int self) {
        const int next = self + 1;
        if (next < Count_ && NextRow_.load() < ScreenHeight) {
            try {
                Helpers_[Slot(next)] = std::thread([this, next] { Run(next); });
            } catch (const std::system_error& e) {
                StartError_ = e.code().value();
            }
        }
        for (int row = NextRow_++; row < ScreenHeight; row = NextRow_++) RenderRows<P>(Def_, row, row + 1);
    }

    const FractalDef& Def_;
    const int Count_;
    std::atomic<int> NextRow_{0};
    std::array<std::thread, MaxDrawingThreads> Helpers_;
    int StartError_ = 0;  // written by the one thread whose helper failed to start, before it ends
};

template <EscapeTimeProgram P>
DrawingThreads RenderRowsInParallel(const FractalDef& def, int threads) {
    return ParallelRowDrawing<P>(def, threads).Draw();
}
