// A program started unusually: with its standard descriptors closed, or on a
// display that does not answer.

#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <thread>

#include "programs/zsqr.h"
#include "tests/window/ProgramWindowTest.h"
#include "tests/window/ScreenPicture.h"
#include "tests/window/UnusualStart.h"

namespace {

using namespace std::chrono_literals;

using UnusualStart = ProgramWindowTest;

// Started with descriptors 0, 1 and 2 closed (<&- >&- 2>&-), the program
// holds /dev/null on each, so that its display's connection takes none of
// them, and runs and ends as ever.
TEST_F(UnusualStart, ClosedStandardDescriptorsAreOpenedOnNull) {
    ProgramEvents events;
    ChildProcess program = StartProgramThrough({"/bin/sh", "-c", "exec \"$0\" <&- >&- 2>&-"}, "zsqr", events);
    ASSERT_TRUE(program.Started());
    const Picture picture = DrawWholePicture<Zsqr>();
    const auto shown = WaitForWindowShowing("zsqr", [&](const RgbImage& image) {
        return RotationShown(image, MonitorRect(image.Width, image.Height), picture).has_value();
    });
    ASSERT_TRUE(shown) << "zsqr never showed its picture";
    for (int fd = 0; fd <= 2; ++fd) EXPECT_EQ(DescriptorTarget(program.Id(), fd), "/dev/null") << "descriptor " << fd;
    ASSERT_TRUE(MovePointerInto(Desktop, shown->Window));
    ASSERT_TRUE(TypeKey(Desktop, "a"));
    const auto exit = program.WaitForExit(30s);
    ASSERT_TRUE(exit) << "still running after a key";
    EXPECT_EQ(exit->Status, 0);
}

// With the X server stopped, opening the window waits for ever; Ctrl+C or
// SIGTERM then ends the program at once, by the signal.
TEST_F(UnusualStart, ASignalWhileTheDisplayHangsEndsItAtOnce) {
    const ServerStopped stopped(*Server);
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(strsignal(signal));
        ChildProcess program = ChildProcess::Start({ProgramPath("zsqr")}, ProgramEnvironment(Desktop), Scratch.Path() / "zsqr.err");
        ASSERT_TRUE(program.Started());
        ASSERT_TRUE(WaitUntilConnected(program.Id())) << "zsqr never connected to the display";
        program.Send(signal);
        const auto exit = program.WaitForExit(20s);
        ASSERT_TRUE(exit) << "still waiting for the display 20 s after the signal";
        EXPECT_EQ(exit->Signal, signal);
    }
}

// A second ending signal, before the first is answered, ends the program at
// once by that signal: here both arrive together as the stopped program
// resumes.
TEST_F(UnusualStart, ASecondSignalEndsItAtOnce) {
    ProgramEvents events;
    ChildProcess program = StartProgram("zsqr", events);
    ASSERT_TRUE(program.Started());
    const Picture picture = DrawWholePicture<Zsqr>();
    ASSERT_TRUE(WaitForWindowShowing("zsqr", [&](const RgbImage& image) {
        return RotationShown(image, MonitorRect(image.Width, image.Height), picture).has_value();
    })) << "zsqr never showed its picture";
    program.Send(SIGSTOP);
    program.Send(SIGINT);
    program.Send(SIGTERM);
    program.Send(SIGCONT);
    const auto exit = program.WaitForExit(30s);
    ASSERT_TRUE(exit) << "still running after two signals";
    EXPECT_TRUE(exit->Signal == SIGINT || exit->Signal == SIGTERM) << "status " << exit->Status << ", signal " << exit->Signal;
}

}  // namespace
