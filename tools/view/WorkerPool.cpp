/*
 * Runs one job at a time over the caller and a set of helper threads that sleep between jobs. Open
 * publishes the job, Recruit raises how many helpers may join and wakes them, and Close withdraws
 * the job and waits for those inside. Job, Generation, Wanted and Active change only under Lock,
 * while the job itself runs unlocked.
 */
#include "tools/view/WorkerPool.h"

#include <algorithm>
#include <chrono>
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
    // Throwing from the constructor means the destructor never runs, so no join is tried on a
    // thread that was not created.
    if (error != 0) throw std::system_error(error, std::generic_category());
}

DrawingThread::~DrawingThread() { pthread_join(Thread, nullptr); }

WorkerPool::WorkerPool(int threads, ThreadUse use) : Capacity(std::clamp(threads, 1, MaxDrawingThreads)), Use(use) {
    if (use == ThreadUse::Every) StartAll();
}

WorkerPool::~WorkerPool() {
    {
        const std::scoped_lock hold(Lock);
        Stopping = true;
    }
    Started.notify_all();
    // Joins the helpers, so Lock must be free by now: each needs it to wake, see Stopping and
    // return.
    Helpers.clear();
}

void WorkerPool::StartHelpers(int helpers) {
    // After one failed start no further start is tried, and the pool stays at the size it reached.
    if (StartError_ != 0 || static_cast<int>(Helpers.size()) >= helpers) return;
    try {
        // With room reserved, push_back cannot throw once a thread runs; unwinding would then join
        // a helper still waiting for work.
        Helpers.reserve(static_cast<std::size_t>(Capacity - 1));
        while (static_cast<int>(Helpers.size()) < helpers) {
            const int index = static_cast<int>(Helpers.size());
            Helpers.push_back(std::make_unique<DrawingThread>([this, index] { Serve(index); }));
        }
    } catch (const std::system_error& e) {
        StartError_ = e.code().value();
    } catch (const std::bad_alloc&) {
        StartError_ = ENOMEM;
    }
}

void WorkerPool::Open(void* job, void (*call)(void*)) {
    const std::scoped_lock hold(Lock);
    Job = job;
    Call = call;
    Wanted = 0;
    // A new number marks a new job even when its address equals the last one's.
    ++Generation;
}

void WorkerPool::Recruit(int helpers) {
    StartHelpers(helpers);
    {
        const std::scoped_lock hold(Lock);
        // Within a job Wanted only grows, so a lower estimate later sends no helper away.
        if (helpers <= Wanted) return;
        Wanted = helpers;
    }
    Started.notify_all();
}

// No helper joins once the job is closed, so none is left with it when the
// caller's frame that holds it goes.
void WorkerPool::Close() {
    std::unique_lock hold(Lock);
    Job = nullptr;
    // With Job null no helper can enter, so Active only falls from here.
    Done.wait(hold, [this] { return Active == 0; });
}

void WorkerPool::Serve(int index) {
    std::uint64_t served = 0;
    std::unique_lock hold(Lock);
    for (;;) {
        // Starting from served 0, a helper created after Open still joins the current job, and
        // joins it once. With Wanted 2, helpers 0 and 1 pass.
        Started.wait(hold, [&] { return Stopping || (Job != nullptr && Generation != served && index < Wanted); });
        if (Stopping) return;
        served = Generation;
        void* const job = Job;
        void (*const call)(void*) = Call;
        ++Active;
        hold.unlock();
        call(job);
        hold.lock();
        if (--Active == 0) Done.notify_one();
    }
}

namespace {

using Clock = std::chrono::steady_clock;

std::int64_t NowNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// A thread's start and its share of a job's end cost a few tens of
// microseconds each; a quarter of a millisecond of work pays for them.
constexpr std::int64_t JobAloneTime = 100'000;
constexpr std::int64_t ShareOfWork = 250'000;

}  // namespace

WorkerPool::WorkWatch::WorkWatch() : Start(NowNanoseconds()), NextLook(Start + JobAloneTime) {}

bool WorkerPool::WorkWatch::Due() const { return NowNanoseconds() >= NextLook; }

int WorkerPool::WorkWatch::HelpersFor(int itemsLeft, int most) {
    const std::int64_t now = NowNanoseconds();
    const std::int64_t spent = now - Start;
    NextLook = now + JobAloneTime;
    // Items must be at least 1, so ItemDone comes first. For example, 4 items in 100,000 ns make
    // 25,000 each; 60 left make 1,500,000, which calls for 6 helpers.
    const std::int64_t workLeft = spent / Items * itemsLeft;
    return static_cast<int>(std::min<std::int64_t>(workLeft / ShareOfWork, most));
}

void NoteThreadsNotStarted(const char* tool, const WorkerPool& pool) {
    if (pool.StartError() == 0) return;
    std::fprintf(stderr, "%s: cannot start drawing thread %d: %s; drew with %d\n", tool, pool.Size() + 1, std::strerror(pool.StartError()),
                 pool.Size());
}
