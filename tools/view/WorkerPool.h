#pragma once
// The threads that draw rows, for snapshot and explore alike: each job runs
// on every thread of the pool at once, the caller's among them, and the
// threads take the items of a job from one counter. A pool may be kept from
// one job to the next. One caller at a time.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include <pthread.h>

#include "machine/Platform.h"
#include "tools/view/AllCores.h"

// More threads than rows would have nothing to draw.
inline constexpr int MaxDrawingThreads = ScreenHeight;

// A thread for drawing, on a stack of its own size: drawing needs little,
// and the default stack (as large as the stack limit, often 8 MiB) would let
// an address-space limit stop threads that would fit. Joined on destruction.
class DrawingThread {
public:
    // Throws std::system_error with the system's reason when the thread
    // cannot start.
    explicit DrawingThread(std::function<void()> work);
    ~DrawingThread();
    DrawingThread(const DrawingThread&) = delete;
    DrawingThread& operator=(const DrawingThread&) = delete;

private:
    std::function<void()> Work;
    pthread_t Thread{};
};

// How a job's threads are chosen: every thread of the pool for every job,
// or as many as the job's work keeps busy. With ByWork the caller takes the
// items alone at first; from JobAloneTime on, at that interval, it weighs
// the work left by its own time per item, and wakes (starting if need be)
// one more thread for every ShareOfWork of it.
// A picture that one thread draws in well under a millisecond is then never
// slower for the pool's other threads, and a long one soon has them all.
enum class ThreadUse { Every, ByWork };

class WorkerPool {
public:
    // A pool of `threads` threads counting the caller's, 1 to
    // MaxDrawingThreads. With Every they start here, with ByWork as jobs call
    // for them. A thread that cannot start ends the starts, and the pool has
    // the threads that did.
    explicit WorkerPool(int threads, ThreadUse use = ThreadUse::Every);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // The threads started, the caller's counted.
    int Size() const { return static_cast<int>(Helpers.size()) + 1; }
    // The system's reason the thread after the last could not start; 0 if
    // every thread asked for so far started.
    int StartError() const { return StartError_; }
    // Starts every thread not yet started.
    void StartAll() { StartHelpers(Capacity - 1); }

    // Calls work(i) once for every i from 0 to count - 1, on whichever thread
    // takes i first, and returns when every call has returned.
    template <class Work>
    void ForEach(int count, Work&& work) {
        std::atomic<int> next{0};
        auto take = [&] {
            for (int i = next++; i < count; i = next++) work(i);
        };
        Open(&take, [](void* job) { (*static_cast<decltype(take)*>(job))(); });
        if (Use == ThreadUse::Every) {
            Recruit(Capacity - 1);
            take();
        } else {
            WorkWatch watch;
            for (int i = next++; i < count; i = next++) {
                work(i);
                watch.ItemDone();
                if (watch.Due()) Recruit(watch.HelpersFor(count - next.load(std::memory_order_relaxed), Capacity - 1));
            }
        }
        Close();
    }

private:
    // The caller's own pace on a ByWork job.
    class WorkWatch {
    public:
        WorkWatch();
        void ItemDone() { ++Items; }
        bool Due() const;
        // The helpers the items left call for, at most `most`; marks the time
        // of the next look.
        int HelpersFor(int itemsLeft, int most);

    private:
        std::int64_t Start;
        std::int64_t NextLook;
        std::int64_t Items = 0;
    };

    void Open(void* job, void (*call)(void*));
    // Has `helpers` threads beside the caller's join the open job.
    void Recruit(int helpers);
    void Close();
    void StartHelpers(int helpers);
    void Serve(int index);

    const int Capacity;
    const ThreadUse Use;
    std::mutex Lock;
    std::condition_variable Started;
    std::condition_variable Done;
    void* Job = nullptr;            // under Lock; null between jobs
    void (*Call)(void*) = nullptr;  // under Lock
    std::uint64_t Generation = 0;   // under Lock
    int Wanted = 0;                 // under Lock: the helpers that may join the job
    int Active = 0;                 // under Lock: the helpers inside the job
    bool Stopping = false;          // under Lock
    int StartError_ = 0;            // the caller's
    std::vector<std::unique_ptr<DrawingThread>> Helpers;  // the caller's
};

// The one line on standard error that says the pool has fewer threads than
// asked for, if it has: "TOOL: cannot start drawing thread N: REASON; drew
// with M".
void NoteThreadsNotStarted(const char* tool, const WorkerPool& pool);
