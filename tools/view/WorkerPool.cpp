/*
 * Runs one job at a time on a fixed set of helper threads plus the caller. Run publishes the job
 * under Lock, raises Generation and wakes the helpers, does its own share, then waits for Running
 * to reach zero. Each helper sleeps in Serve until Generation differs from the one it last served.
 * As Run returns only after the helpers finish, a job may live on the caller's stack, as ForEach's
 * does.
 */
#include "tools/view/WorkerPool.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <system_error>
#include <utility>

namespace {

constexpr std::size_t DrawingStackBytes = std::size_t{1} << 20;

}  // namespace

DrawingThread::DrawingThread(std::function<void()> work) : Work(std::move(work)) {
    pthread_attr_t attributes;
    int error = pthread_attr_init(&attributes);
    if (error == 0) {
        error = pthread_attr_setstacksize(&attributes, DrawingStackBytes);
        if (error == 0) {
            error = pthread_create(
                &Thread, &attributes,
                [](void* self) -> void* {
                    static_cast<DrawingThread*>(self)->Work();
                    return nullptr;
                },
                this);
        }
        pthread_attr_destroy(&attributes);
    }
    if (error != 0) throw std::system_error(error, std::generic_category());
}

DrawingThread::~DrawingThread() { pthread_join(Thread, nullptr); }

WorkerPool::WorkerPool(int threads) {
    // The caller counts as one thread: 4 gives three helpers, and 1 or less gives none.
    const int helpers = std::clamp(threads, 1, MaxDrawingThreads) - 1;
    try {
        // Reserving first keeps push_back from throwing once a thread runs; unwinding would then
        // join a helper nobody has told to stop.
        Helpers.reserve(static_cast<std::size_t>(helpers));
        for (int i = 0; i < helpers; ++i) Helpers.push_back(std::make_unique<DrawingThread>([this] { Serve(); }));
    } catch (const std::system_error& e) {
        StartError_ = e.code().value();
    } catch (const std::bad_alloc&) {
        StartError_ = ENOMEM;
    }
}

WorkerPool::~WorkerPool() {
    {
        const std::scoped_lock hold(Lock);
        // Set under Lock, so that no helper can miss it between testing its condition and going to
        // sleep.
        Stopping = true;
    }
    Started.notify_all();
    Helpers.clear();
}

void WorkerPool::Run(void* job, void (*call)(void*)) {
    {
        const std::scoped_lock hold(Lock);
        Job = job;
        Call = call;
        Running = static_cast<int>(Helpers.size());
        ++Generation;
    }
    Started.notify_all();
    call(job);
    std::unique_lock hold(Lock);
    Done.wait(hold, [this] { return Running == 0; });
}

void WorkerPool::Serve() {
    // Generation is already 1 in the first job, so a helper that reaches this late still serves
    // it.
    std::uint64_t served = 0;
    std::unique_lock hold(Lock);
    for (;;) {
        Started.wait(hold, [&] { return Stopping || Generation != served; });
        if (Stopping) return;
        served = Generation;
        void* const job = Job;
        void (*const call)(void*) = Call;
        // Unlocked during the call, or the helpers would draw one after another.
        hold.unlock();
        call(job);
        hold.lock();
        if (--Running == 0) Done.notify_one();
    }
}

void NoteThreadsNotStarted(const char* tool, const WorkerPool& pool) {
    if (pool.StartError() == 0) return;
    std::fprintf(stderr, "%s: cannot start drawing thread %d: %s; drew with %d\n", tool, pool.Size() + 1, std::strerror(pool.StartError()),
                 pool.Size());
}
