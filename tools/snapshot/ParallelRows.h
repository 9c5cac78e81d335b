#pragma once
// An escape-time picture drawn by several threads, each taking the next
// untaken row. Every pixel depends only on its own point, so the picture is
// the same for any number of threads; nothing else of the platform is
// touched meanwhile.
//
// Only the calling thread writes the screen, and it never waits on the
// helpers for longer than one of its own rows took. A helper counts its
// rows' colours into the shared state and marks each finished; once every
// row is taken, the caller copies the finished ones, gives those still in
// flight, all together, as long as its own longest row took (yielding its
// processor meanwhile), and then counts itself any still unfinished, as a
// helper that has not had a processor leaves them. The caller so counts no
// row twice and the whole picture at most once: it never takes longer than
// drawing alone would but for the thread starts, the copies and that one
// wait.
//
// How many helpers start is planned: some at once (by default as many as
// there are idle cores), the rest only once the caller has spent
// LateStartNanoseconds of its own processor time on the picture. A quick
// picture on a busy machine so starts no thread that would wait for a
// processor, and whose end the process's end would wait for; a slow one
// still gains from every core.
//
// The calling thread starts the helpers itself, then draws. Each helper
// started at once is created on a core of its own, not the caller's: a new
// thread left to the scheduler starts beside its starter and can wait there
// for a scheduler tick, or be pushed aside by a thread moved onto its core
// meanwhile, so a dozen helpers took several ticks to spread. Once the
// at-once starts are done each helper may run on any of the process's
// cores again, and the scheduler keeps balancing them. A helper that cannot
// start ends the starts, and the threads there are draw the rows, down to
// the calling thread alone.

#include <pthread.h>
#include <sched.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

#include "viewer/RenderPlane.h"

// More threads than rows would have nothing to draw.
inline constexpr int MaxDrawingThreads = ScreenHeight;
// The cores helpers started at once are placed on, one each in turn: the
// cores the process may run on, but the caller's own while there are others.
class CorePlacement {
public:
    CorePlacement() {
        CPU_ZERO(&Allowed_);
        CPU_ZERO(&Helpers_);
        if (sched_getaffinity(0, sizeof Allowed_, &Allowed_) != 0) return;
        Helpers_ = Allowed_;
        const int home = sched_getcpu();
        if (home >= 0 && home < CPU_SETSIZE && CPU_COUNT(&Helpers_) > 1) CPU_CLR(home, &Helpers_);
    }

    // Sets the core of the helper-th helper (from 1) on the attributes it is
    // created with; false if no core is known.
    bool Place(pthread_attr_t& attributes, int helper) const {
        const int cores = CPU_COUNT(&Helpers_);
        if (cores == 0) return false;
        int skip = (helper - 1) % cores;
        for (int core = 0; core < CPU_SETSIZE; ++core) {
            if (!CPU_ISSET(core, &Helpers_) || skip-- > 0) continue;
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(core, &one);
            return pthread_attr_setaffinity_np(&attributes, sizeof one, &one) == 0;
        }
        return false;
    }

    // Lets the calling thread run on any of the process's cores again.
    void Release() const { (void)pthread_setaffinity_np(pthread_self(), sizeof Allowed_, &Allowed_); }

private:
    cpu_set_t Allowed_;
    cpu_set_t Helpers_;
};

// A row needs a few kilobytes of stack; less reserved per thread lets more
// start where address space is limited.
inline constexpr std::size_t HelperStackBytes = std::size_t{1} << 19;

// Most threads in all, the caller included, AtOnce of them from the start.
struct ThreadPlan {
    constexpr ThreadPlan(int threads) : Most(threads), AtOnce(threads) {}  // all at once
    constexpr ThreadPlan(int most, int atOnce) : Most(most), AtOnce(atOnce) {}
    int Most;
    int AtOnce;
};
inline constexpr std::int64_t LateStartNanoseconds = 3'000'000;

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
        return CountFusedRow<P>(state, def);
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

inline std::int64_t ThreadProcessorNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// Wall-clock time; read without a system call.
inline std::int64_t MonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

template <EscapeTimeProgram P>
class ParallelRowDrawing : public std::enable_shared_from_this<ParallelRowDrawing<P>> {
public:
    ParallelRowDrawing(const FractalDef& def, ThreadPlan plan)
        : Def_(def), Most_(std::clamp(plan.Most, 1, MaxDrawingThreads)), Limit_(std::clamp(plan.AtOnce, 1, Most_)) {}

    DrawingThreads Draw() {
        while (StartHelper(true)) {
        }
        AtOnceStarted_.store(true, std::memory_order_release);
        bool late = Limit_ < Most_;
        const std::int64_t start = late ? ThreadProcessorNanoseconds() : 0;
        std::array<bool, ScreenHeight> plotted{};
        int drawn = 0;
        std::int64_t longestRow = 0;
        for (int row = NextRow_++; row < ScreenHeight; row = NextRow_++) {
            const std::int64_t rowStart = MonotonicNanoseconds();
            PlotRow(row, CountRow<P>(Def_, row));
            longestRow = std::max(longestRow, MonotonicNanoseconds() - rowStart);
            plotted[static_cast<std::size_t>(row)] = true;
            // The clock is a system call: read every few rows drawn here.
            if (late && ++drawn % 4 == 0 && ThreadProcessorNanoseconds() - start >= LateStartNanoseconds) {
                late = false;
                Limit_ = Most_;
                while (StartHelper(false)) {
                }
            }
        }
        // Every row is taken: the helpers' finished rows are copied; those
        // still in flight get, all together, as long as the longest row took
        // here to finish, and whatever is unfinished then is counted here.
        std::array<std::int16_t, ScreenHeight> inFlight{};
        int pending = 0;
        for (int row = 0; row < ScreenHeight; ++row) {
            if (!plotted[static_cast<std::size_t>(row)] && !CopyIfFinished(row)) {
                inFlight[static_cast<std::size_t>(pending++)] = static_cast<std::int16_t>(row);
            }
        }
        const std::int64_t graceEnd = MonotonicNanoseconds() + longestRow;
        while (pending > 0 && MonotonicNanoseconds() < graceEnd) {
            pending = CopyFinished(inFlight, pending);
            if (pending > 0) sched_yield();
        }
        for (int i = 0; i < pending; ++i) {
            const int row = inFlight[static_cast<std::size_t>(i)];
            if (!CopyIfFinished(row)) PlotRow(row, CountRow<P>(Def_, row));
        }
        return {Drew_.load() + 1, FailedAt_, StartError_};
    }

private:
    // What a new helper holds: the shared state.
    struct HelperStart {
        std::shared_ptr<ParallelRowDrawing> Drawing;
        bool Placed;
    };

    static void* RunHelper(void* start) {
        const std::unique_ptr<HelperStart> held(static_cast<HelperStart*>(start));
        held->Drawing->Help(held->Placed);
        return nullptr;
    }

    // Starts one more helper, if the plan allows one, rows remain and no
    // start has failed; placed, if asked, on a core of its own. It is
    // detached from the start, so a process that ends while a helper is
    // still counting leaves nothing to join. False if none started.
    bool StartHelper(bool placed) {
        if (StartFailed_) return false;
        const int started = Started_;
        if (started >= Limit_ || NextRow_.load() >= ScreenHeight) return false;
        ++Started_;
        auto* start = new (std::nothrow) HelperStart{this->shared_from_this(), false};
        pthread_attr_t attributes;
        int error = start == nullptr ? ENOMEM : pthread_attr_init(&attributes);
        if (start != nullptr && error == 0) {
            (void)pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
            (void)pthread_attr_setstacksize(&attributes, HelperStackBytes);
            start->Placed = placed && Cores_.Place(attributes, started);
            pthread_t thread;
            error = pthread_create(&thread, &attributes, RunHelper, start);
            pthread_attr_destroy(&attributes);
        }
        if (error != 0) {
            delete start;
            StartFailed_ = true;
            FailedAt_ = started;
            StartError_ = error;
            return false;
        }
        return true;
    }

    void Help(bool placed) {
        int row = NextRow_++;
        if (row < ScreenHeight) ++Drew_;
        for (; row < ScreenHeight; row = NextRow_++) {
            const auto r = static_cast<std::size_t>(row);
            Rows_[r] = CountRow<P>(Def_, row);
            Finished_[r].store(true, std::memory_order_release);
            if (placed && AtOnceStarted_.load(std::memory_order_acquire)) {
                Cores_.Release();
                placed = false;
            }
        }
    }

    // A row a helper has finished is plotted from its copy; one it has not
    // is left, and its copy never read.
    bool CopyIfFinished(int row) {
        const auto r = static_cast<std::size_t>(row);
        if (!Finished_[r].load(std::memory_order_acquire)) return false;
        PlotRow(row, Rows_[r]);
        return true;
    }

    // Plots the finished ones of the first `pending` rows listed and keeps
    // the others at the front; returns how many are left.
    int CopyFinished(std::array<std::int16_t, ScreenHeight>& rows, int pending) {
        int left = 0;
        for (int i = 0; i < pending; ++i) {
            const std::int16_t row = rows[static_cast<std::size_t>(i)];
            if (!CopyIfFinished(row)) rows[static_cast<std::size_t>(left++)] = row;
        }
        return left;
    }

    static void PlotRow(int row, const RowColours& colours) {
        for (int col = 0; col < ScreenWidth; ++col) {
            PutPixel(static_cast<std::int16_t>(col), static_cast<std::int16_t>(row), colours[static_cast<std::size_t>(col)]);
        }
    }

    // A copy: a helper may still be counting a row after the caller is gone.
    const FractalDef Def_;
    const int Most_;
    // The starts, made and counted by the caller alone.
    int Limit_;          // threads that may have started by now, the caller included
    int Started_ = 1;    // the caller counts as started
    bool StartFailed_ = false;
    int FailedAt_ = 0;  // the thread that could not start, counting the caller as 0
    int StartError_ = 0;
    std::atomic<bool> AtOnceStarted_{false};  // the caller has made the at-once starts
    const CorePlacement Cores_;
    std::atomic<int> NextRow_{0};
    // A helper's rows, each written by the helper that took it and read by
    // the caller only once the helper says it is finished.
    std::array<RowColours, ScreenHeight> Rows_;
    std::array<std::atomic<bool>, ScreenHeight> Finished_{};
    std::atomic<int> Drew_{0};  // helpers that drew a row
};

// Helpers still winding down when this returns hold the shared state, not
// the caller's.
template <EscapeTimeProgram P>
DrawingThreads RenderRowsInParallel(const FractalDef& def, ThreadPlan plan) {
    return std::make_shared<ParallelRowDrawing<P>>(def, plan)->Draw();
}
