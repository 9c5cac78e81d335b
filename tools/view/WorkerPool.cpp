#include "tools/view/WorkerPool.h"

#include <algorithm>

WorkerPool::WorkerPool(int threads) {
    const int helpers = std::max(threads, 1) - 1;
    Helpers.reserve(static_cast<std::size_t>(helpers));
    for (int i = 0; i < helpers; ++i) Helpers.emplace_back([this] { Serve(); });
}

WorkerPool::~WorkerPool() {
    {
        const std::scoped_lock hold(Lock);
        Stopping = true;
    }
    Started.notify_all();
    for (std::thread& helper : Helpers) helper.join();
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
    std::uint64_t served = 0;
    std::unique_lock hold(Lock);
    for (;;) {
        Started.wait(hold, [&] { return Stopping || Generation != served; });
        if (Stopping) return;
        served = Generation;
        void* const job = Job;
        void (*const call)(void*) = Call;
        hold.unlock();
        call(job);
        hold.lock();
        if (--Running == 0) Done.notify_one();
    }
}
