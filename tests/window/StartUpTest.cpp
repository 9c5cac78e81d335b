// Start-up: the drawing begins at once, the window is shown once and never
// replaced, and a program that has drawn its picture holds few threads and
// little memory (no OpenGL loaded only to be set aside), also where the
// machine has a graphics device that the virtual X server cannot use.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "tests/window/ProgramWindowTest.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A field of /proc/PID/status ("Threads", "VmRSS"), as its number.
std::optional<long> StatusField(pid_t pid, const std::string& name) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (!line.starts_with(name + ":")) continue;
        std::istringstream value(line.substr(name.size() + 1));
        long number = 0;
        if (value >> number) return number;
    }
    return std::nullopt;
}

// Every window of that name, shown or not.
std::vector<WindowId> WindowsNamed(const Environment& display, const std::string& name) {
    const ToolResult found = RunTool({"xdotool", "search", "--name", "^" + name + "$"}, display);
    std::vector<WindowId> windows;
    std::istringstream lines(found.Output);
    WindowId window = 0;
    while (lines >> window) windows.push_back(window);
    return windows;
}

// Runs the program in a private mount namespace whose /dev holds, beside the
// usual nodes, an empty file named as a graphics device's render node.
std::vector<std::string> WithGraphicsDeviceNode(const std::filesystem::path& scratch) {
    const std::string script = "set -e\n"
                               "real='" + (scratch / "dev").string() + "'\n"
                               "mkdir -p \"$real\"\n"
                               "mount --rbind /dev \"$real\"\n"
                               "mount -t tmpfs -o mode=755 devices /dev\n"
                               "for node in null zero full random urandom shm; do\n"
                               "    if [ -d \"$real/$node\" ]; then mkdir \"/dev/$node\"; else : > \"/dev/$node\"; fi\n"
                               "    mount --bind \"$real/$node\" \"/dev/$node\"\n"
                               "done\n"
                               "mkdir /dev/dri\n"
                               ": > /dev/dri/renderD128\n"
                               "exec \"$0\"\n";
    return {"unshare", "--mount", "--propagation", "private", "sh", "-c", script};
}

struct StartUpCase {
    const char* Name;
    bool GraphicsDeviceNode;

    friend void PrintTo(const StartUpCase& c, std::ostream* out) { *out << c.Name; }
};

class StartUp : public ProgramWindowTest, public ::testing::WithParamInterface<StartUpCase> {};

TEST_P(StartUp, DrawsAtOnceInOneWindowWithFewThreadsAndLittleMemory) {
    if (GetParam().GraphicsDeviceNode && (geteuid() != 0 || !FoundOnPath("unshare"))) {
        GTEST_SKIP() << "a private mount namespace needs root and unshare (Debian package util-linux)";
    }
    ProgramEvents events;
    const auto start = Clock::now();
    ChildProcess program =
        GetParam().GraphicsDeviceNode ? StartProgramThrough(WithGraphicsDeviceNode(Scratch.Path()), "zsqr", events) : StartProgram("zsqr", events);
    ASSERT_TRUE(program.Started());

    std::set<WindowId> windows;
    const auto graphics = events.WaitFor("graphics", 30s);
    for (const WindowId w : WindowsNamed(Desktop, "zsqr")) windows.insert(w);
    const auto complete = events.WaitFor("complete", 30s);
    ASSERT_TRUE(graphics && complete) << ProgramErrors();
    const auto ms = [&](Clock::time_point t) { return std::chrono::duration<double, std::milli>(t - start).count(); };
    std::cout << "from the start: the drawing began after " << ms(*graphics) << " ms, the window showed the whole picture after "
              << ms(*complete) << " ms\n";
    if (GetParam().GraphicsDeviceNode) {
        std::cout << "(not timed: the mount namespace is made first)\n";
    } else if (TimeLimitsChecked) {
#ifdef SYSTEM_LEAK_SUPPRESSIONS
        // The sanitizers' own start-up (shadow memory, interceptors) comes first.
        EXPECT_LT(ms(*graphics), 250.0);
#else
        EXPECT_LT(ms(*graphics), 100.0);
#endif
    }

    // Watched a while longer: still the one window.
    for (const auto until = Clock::now() + 1s; Clock::now() < until;) {
        for (const WindowId w : WindowsNamed(Desktop, "zsqr")) windows.insert(w);
    }
    EXPECT_EQ(windows.size(), 1u) << "more than one window was made";

    const auto threads = StatusField(program.Id(), "Threads");
    const auto residentKb = StatusField(program.Id(), "VmRSS");
    ASSERT_TRUE(threads && residentKb) << "zsqr is gone";
    std::cout << "cycling: " << *threads << " threads, " << *residentKb / 1024.0 << " MB resident\n";
    EXPECT_LE(*threads, 4);
#ifdef SYSTEM_LEAK_SUPPRESSIONS
    std::cout << "(the memory is not checked under the sanitizers, whose shadow memory counts as resident)\n";
#else
    if (TimeLimitsChecked) {
        EXPECT_LE(*residentKb, 40 * 1024);
    }
#endif

    program.Send(SIGTERM);
    const auto exit = program.WaitForExit(30s);
    ASSERT_TRUE(exit);
    EXPECT_EQ(exit->Status, 0);
}

INSTANTIATE_TEST_SUITE_P(Devices, StartUp,
                         ::testing::Values(StartUpCase{"ThisMachine", false}, StartUpCase{"WithAGraphicsDeviceNode", true}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
