#pragma once
// Threads kept for drawing: each job runs on every thread of the pool at
// once, the caller's among them, so a drawing in passes starts no thread per
// pass. One caller at a time.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

class WorkerPool {
public:
    // A pool of `threads` threads counting the caller's, at least one.
    explicit WorkerPool(int threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int Size() const { return static_cast<int>(Helpers.size()) + 1; }

    // Calls work() on every thread of the pool and returns when every call
    // has returned.
    template <class Work>
    void RunOnAll(Work& work) {
        Run(&work, [](void* job) { (*static_cast<Work*>(job))(); });
    }

private:
    void Run(void* job, void (*call)(void*));
    void Serve();

    std::mutex Lock;
    std::condition_variable Started;
    std::condition_variable Done;
    void* Job = nullptr;                 // under Lock
    void (*Call)(void*) = nullptr;       // under Lock
    std::uint64_t Generation = 0;        // under Lock
    int Running = 0;                     // under Lock
    bool Stopping = false;               // under Lock
    std::vector<std::thread> Helpers;
};
