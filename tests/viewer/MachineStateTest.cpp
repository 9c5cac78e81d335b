#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "machine/MachineState.h"

namespace {

TEST(MachineState, DacKeepsTheLowSixBitsOfEachComponent) {
    auto machine = std::make_unique<MachineState>();
    const struct {
        DacColour Written;
        DacColour Kept;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{63, 1, 32}, {63, 1, 32}},
        {{64, 127, 255}, {0, 63, 63}},
        {{0xC1, 0x80, 0x7F}, {1, 0, 63}},
    };
    for (const auto& c : cases) {
        WriteDac(*machine, 200, c.Written);
        EXPECT_EQ(ReadDac(*machine, 200), c.Kept) << int{c.Written.Red} << ", " << int{c.Written.Green} << ", " << int{c.Written.Blue};
    }
    EXPECT_EQ(CopyDac(*machine)[200], cases[3].Kept);
    EXPECT_EQ(CopyDac(*machine)[199], (DacColour{0, 0, 0}));
}

TEST(MachineState, KeyBufferHoldsFifteenAndDropsTheRest) {
    auto machine = std::make_unique<MachineState>();
    EXPECT_FALSE(TakeKey(*machine));
    for (int i = 0; i < KeyBufferSize; ++i) EXPECT_TRUE(QueueKey(*machine)) << i;
    EXPECT_FALSE(QueueKey(*machine));
    EXPECT_EQ(KeysWaiting(*machine), KeyBufferSize);
    for (int i = 0; i < KeyBufferSize; ++i) EXPECT_TRUE(TakeKey(*machine)) << i;
    EXPECT_FALSE(TakeKey(*machine));
    EXPECT_EQ(KeysWaiting(*machine), 0);
}

// Keystrokes queued from several threads while another takes them: the
// buffer never holds more than 15, and every keystroke is either taken,
// dropped or still waiting.
TEST(MachineState, KeysQueuedFromOtherThreadsAreCountedExactly) {
    auto machine = std::make_unique<MachineState>();
    constexpr int Queuers = 4;
    constexpr int KeysEach = 20000;
    std::vector<int> queued(Queuers);
    std::atomic<bool> done{false};
    int taken = 0;
    int mostWaiting = 0;
    std::thread taker([&] {
        // Keeps taking until the queuers have finished and the buffer is empty, so
        // the count holds however the threads happen to be scheduled.
        for (;;) {
            const bool finished = done.load();
            mostWaiting = std::max(mostWaiting, KeysWaiting(*machine));
            if (TakeKey(*machine)) ++taken;
            else if (finished) break;
        }
    });
    std::vector<std::thread> queuers;
    for (int q = 0; q < Queuers; ++q) {
        queuers.emplace_back([&, q] {
            for (int i = 0; i < KeysEach; ++i) queued[static_cast<std::size_t>(q)] += QueueKey(*machine) ? 1 : 0;
        });
    }
    for (auto& t : queuers) t.join();
    // The taker may not have run at all yet; it drains what is left first.
    while (KeysWaiting(*machine) > 0) std::this_thread::yield();
    done.store(true);
    taker.join();
    int totalQueued = 0;
    for (const int n : queued) totalQueued += n;
    EXPECT_EQ(totalQueued, taken);
    EXPECT_EQ(KeysWaiting(*machine), 0);
    EXPECT_LE(mostWaiting, KeyBufferSize);
    EXPECT_GE(totalQueued, KeyBufferSize);
}

TEST(MachineState, ResetClearsFrameDacAndKeys) {
    auto machine = std::make_unique<MachineState>();
    WriteFrame(*machine, 0xFFFF, 9);
    WriteFrame(*machine, 0, 7);
    WriteDac(*machine, 0, {1, 2, 3});
    QueueKey(*machine);
    ResetMachine(*machine);
    for (const auto byte : machine->Frame) ASSERT_EQ(byte, 0);
    for (const auto colour : CopyDac(*machine)) ASSERT_EQ(colour, (DacColour{0, 0, 0}));
    EXPECT_EQ(KeysWaiting(*machine), 0);
}

}  // namespace
