// The default number of drawing threads follows the affinity mask, as
// taskset narrows it.

#include <gtest/gtest.h>
#include <sched.h>

#include <thread>

#include "tools/view/AllCores.h"

namespace {

TEST(AllCores, CountsTheCoresTheThreadMayRunOn) {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    EXPECT_EQ(AllCores(), CPU_COUNT(&allowed));

    int first = 0;
    while (!CPU_ISSET(first, &allowed)) ++first;
    int pinnedError = -1;
    int pinnedCores = 0;
    // On a thread of its own, so that the test's thread keeps its mask.
    std::thread([&] {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(first, &one);
        pinnedError = sched_setaffinity(0, sizeof one, &one);
        pinnedCores = AllCores();
    }).join();
    ASSERT_EQ(pinnedError, 0);
    EXPECT_EQ(pinnedCores, 1);
}

}  // namespace
