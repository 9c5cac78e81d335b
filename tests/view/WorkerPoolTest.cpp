// The pool's jobs: every item once, whichever way the threads are chosen and
// however long the items take, job after job on one pool; and a long job on
// a pool that chooses by work is shared with its other threads.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "tools/view/WorkerPool.h"

namespace {

TEST(WorkerPool, CallsEveryItemOnceWhicheverWayTheThreadsAreChosen) {
    const struct {
        int Count;
        std::chrono::microseconds ItemTime;
    } jobs[] = {{0, {}}, {1, {}}, {5000, {}}, {60, std::chrono::microseconds(300)}, {3, {}}};
    for (const ThreadUse use : {ThreadUse::Every, ThreadUse::ByWork}) {
        WorkerPool pool(4, use);
        for (const auto& job : jobs) {
            std::vector<std::atomic<int>> calls(static_cast<std::size_t>(job.Count));
            pool.ForEach(job.Count, [&](int i) {
                if (job.ItemTime.count() != 0) std::this_thread::sleep_for(job.ItemTime);
                calls[static_cast<std::size_t>(i)].fetch_add(1, std::memory_order_relaxed);
            });
            for (int i = 0; i < job.Count; ++i) {
                ASSERT_EQ(calls[static_cast<std::size_t>(i)].load(), 1)
                    << "item " << i << " of " << job.Count << (use == ThreadUse::ByWork ? ", by work" : ", every thread");
            }
        }
    }
}

// The caller holds its third item until another thread has done one, which
// only a thread the pool calls in can do.
TEST(WorkerPool, ByWorkSharesALongJobWithItsOtherThreads) {
    WorkerPool pool(4, ThreadUse::ByWork);
    const std::thread::id caller = std::this_thread::get_id();
    std::mutex lock;
    std::condition_variable helped;
    bool helperDone = false;
    bool waitedInVain = false;
    pool.ForEach(50, [&](int i) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        std::unique_lock hold(lock);
        if (std::this_thread::get_id() != caller) {
            helperDone = true;
            helped.notify_all();
        } else if (i >= 2 && !waitedInVain && !helped.wait_for(hold, std::chrono::minutes(1), [&] { return helperDone; })) {
            waitedInVain = true;
        }
    });
    EXPECT_FALSE(waitedInVain) << "no other thread took an item within a minute";
    EXPECT_GT(pool.Size(), 1);
}

}  // namespace
