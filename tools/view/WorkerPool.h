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

class WorkerPool {
public:
    // A pool of `threads` threads counting the caller's, 1 to
    // MaxDrawingThreads. A thread that cannot start ends the starts, and the
    // pool has the threads that did.
    explicit WorkerPool(int threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int Size() const { return static_cast<int>(Helpers.size()) + 1; }
    // The system's reason the thread after the last could not start; 0 if
    // every thread asked for started.
    int StartError() const { return StartError_; }

    // Calls work(i) once for every i from 0 to count - 1, on whichever thread
    // takes i first, and returns when every call has returned.
    template <class Work>
    void ForEach(int count, Work&& work) {
        std::atomic<int> next{0};
        auto take = [&] {
            for (int i = next++; i < count; i = next++) work(i);
        };
        Run(&take, [](void* job) { (*static_cast<decltype(take)*>(job))(); });
    }

private:
    void Run(void* job, void (*call)(void*));
    void Serve();

    std::mutex Lock;
    std::condition_variable Started;
    std::condition_variable Done;
    void* Job = nullptr;            // under Lock
    void (*Call)(void*) = nullptr;  // under Lock
    std::uint64_t Generation = 0;   // under Lock
    int Running = 0;                // under Lock
    bool Stopping = false;          // under Lock
    int StartError_ = 0;
    std::vector<std::unique_ptr<DrawingThread>> Helpers;
};

// The one line on standard error that says the pool has fewer threads than
// asked for, if it has: "TOOL: cannot start drawing thread N: REASON; drew
// with M".
void NoteThreadsNotStarted(const char* tool, const WorkerPool& pool);
