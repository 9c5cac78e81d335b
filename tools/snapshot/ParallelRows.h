#pragma once
// An escape-time picture drawn by several threads, each taking the next
// untaken row. Every pixel depends only on its own point, so the picture is
// the same for any number of threads; nothing else of the platform is
// touched meanwhile.
//
// Only the calling thread writes the screen, and it never waits for a
// helper. A helper counts its rows' colours into the shared state and marks
// each finished; once every row is taken, the caller copies the finished
// ones and counts again any still unfinished, as a helper that has not had
// a processor leaves them. The caller so counts no row twice and the whole
// picture at most once: it never does more than drawing alone would but for
// one thread start and the copies.
//
// Helpers run at the idle policy: they take only processor time that no
// other thread wants, so on a busy machine they take nothing from its other
// work or from the caller, and on an idle one they use every core.
//
// The calling thread starts one helper and draws; each helper starts the
// next before it draws, while rows remain. A helper that cannot start ends
// the chain, and the threads there are draw the rows, down to the calling
// thread alone.

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <memory>
#include <new>

#include "viewer/RenderPlane.h"

// More threads than rows would have nothing to draw.
inline constexpr int MaxDrawingThreads = ScreenHeight;
// A row needs a few kilobytes of stack; less reserved per thread lets more
// start where address space is limited.
inline constexpr std::size_t HelperStackBytes = std::size_t{1} << 19;

struct DrawingThreads {
    int Drew = 1;        // threads that drew a row, the calling thread included
    int FailedAt = 0;    // the thread that could not start, counting the caller as 0; 0 if none failed
    int StartError = 0;  // its errno
};

// The colours RenderRows gives the row, without plotting them.
template <EscapeTimeProgram P>
RowColours CountRow(const FractalDef& def, int row) {
    PixelState state{};
    state.StepX = ColumnStep(def);
    state.StepY = RowStep(def);
    state.Row = static_cast<std::int16_t>(row);
    state.Point = PlanePoint(def, 0, row);
    if constexpr (FusedStepProgram<P>) {
        return CountRowInPairs<P>(state, def);
    } else {
        RowColours colours;
        for (int col = 0; col < ScreenWidth; ++col) {
            state.Col = static_cast<std::int16_t>(col);
            IterateToCount<P>(state, def);
            colours[static_cast<std::size_t>(col)] = state.Count;
            state.Point.Re = WrapAdd(state.Point.Re, state.StepX);
        }
        return colours;
    }
}

template <EscapeTimeProgram P>
class ParallelRowDrawing : public std::enable_shared_from_this<ParallelRowDrawing<P>> {
public:
    ParallelRowDrawing(const FractalDef& def, int threads) : Def_(def), Count_(std::clamp(threads, 1, MaxDrawingThreads)) {}

    DrawingThreads Draw() {
        StartHelper();
        std::array<bool, ScreenHeight> plotted{};
        for (int row = NextRow_++; row < ScreenHeight; row = NextRow_++) {
            PlotRow(row, CountRow<P>(Def_, row));
            plotted[static_cast<std::size_t>(row)] = true;
        }
        // Every row is taken: the helpers' finished rows are copied, and the
        // rest counted here. A row once found unfinished is never read.
        for (int row = ScreenHeight - 1; row >= 0; --row) {
            const auto r = static_cast<std::size_t>(row);
            if (plotted[r]) continue;
            PlotRow(row, Finished_[r].load(std::memory_order_acquire) ? Rows_[r] : CountRow<P>(Def_, row));
        }
        return {Drew_.load() + 1, FailedAt_.load(), StartError_.load()};
    }

private:
    // What a new helper holds: the shared state, and its number.
    struct HelperStart {
        std::shared_ptr<ParallelRowDrawing> Drawing;
        int Self;
    };

    static void* RunHelper(void* start) {
        std::unique_ptr<HelperStart> held(static_cast<HelperStart*>(start));
        held->Drawing->Help(held->Self);
        return nullptr;
    }

    // Starts helper number self + 1 (the caller is 0) while more are wanted
    // and rows remain. It is detached from the start, so a process that
    // ends while a helper is still counting leaves nothing to join.
    void StartHelper(int self = 0) {
        const int next = self + 1;
        if (next >= Count_ || NextRow_.load() >= ScreenHeight) return;
        auto* start = new (std::nothrow) HelperStart{this->shared_from_this(), next};
        if (start == nullptr) return NoteStartFailure(next, ENOMEM);
        pthread_attr_t attributes;
        int error = pthread_attr_init(&attributes);
        if (error == 0) {
            (void)pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
            (void)pthread_attr_setstacksize(&attributes, HelperStackBytes);
            pthread_t thread;
            error = pthread_create(&thread, &attributes, RunHelper, start);
            pthread_attr_destroy(&attributes);
        }
        if (error != 0) {
            delete start;
            NoteStartFailure(next, error);
        }
    }

    void NoteStartFailure(int thread, int error) {
        StartError_.store(error);
        FailedAt_.store(thread);
    }

    void Help(int self) {
        // Time no other thread wants, and never the caller's. Where the
        // policy cannot be had the helper draws as any thread does.
        const sched_param none{};
        (void)pthread_setschedparam(pthread_self(), SCHED_IDLE, &none);
        StartHelper(self);
        int row = NextRow_++;
        if (row < ScreenHeight) ++Drew_;
        for (; row < ScreenHeight; row = NextRow_++) {
            const auto r = static_cast<std::size_t>(row);
            Rows_[r] = CountRow<P>(Def_, row);
            Finished_[r].store(true, std::memory_order_release);
        }
    }

    static void PlotRow(int row, const RowColours& colours) {
        for (int col = 0; col < ScreenWidth; ++col) {
            PutPixel(static_cast<std::int16_t>(col), static_cast<std::int16_t>(row), colours[static_cast<std::size_t>(col)]);
        }
    }

    // A copy: a helper may still be counting a row after the caller is gone.
    const FractalDef Def_;
    const int Count_;
    std::atomic<int> NextRow_{0};
    // A helper's rows, each written by the helper that took it and read by
    // the caller only once the helper says it is finished.
    std::array<RowColours, ScreenHeight> Rows_;
    std::array<std::atomic<bool>, ScreenHeight> Finished_{};
    std::atomic<int> Drew_{0};  // helpers that drew a row
    std::atomic<int> FailedAt_{0};
    std::atomic<int> StartError_{0};
};

// Helpers still winding down when this returns hold the shared state, not
// the caller's.
template <EscapeTimeProgram P>
DrawingThreads RenderRowsInParallel(const FractalDef& def, int threads) {
    return std::make_shared<ParallelRowDrawing<P>>(def, threads)->Draw();
}
