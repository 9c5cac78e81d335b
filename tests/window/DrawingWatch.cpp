#include "tests/window/DrawingWatch.h"

#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>

#include "machine/Platform.h"

void PutDrawingBehindWindow(pid_t program) {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(std::max(sched_getcpu(), 0), &one);
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(program) + "/task", error)) {
        const pid_t thread = std::stoi(task.path().filename().string());
        sched_setaffinity(thread, sizeof one, &one);
        if (thread != program) setpriority(PRIO_PROCESS, static_cast<id_t>(thread), 19);
    }
}

std::optional<int> MostRowsShownUntilClosed(const Environment& desktop, ChildProcess& program, const std::string& name,
                                            WindowId window, const DrawnPixels& drawnSoFar, int fromRow) {
    using namespace std::chrono_literals;
    int mostRows = fromRow;
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (std::chrono::steady_clock::now() < deadline) {
        program.Send(SIGCONT);
        std::this_thread::sleep_for(2ms);
        program.Send(SIGSTOP);
        const auto windows = VisibleWindowsNamed(desktop, name);
        if (std::find(windows.begin(), windows.end(), window) == windows.end()) {
            program.Send(SIGCONT);
            return mostRows;
        }
        // Once the drawing is over the palette turns, and the window no longer
        // shows the picture being drawn.
        const auto image = Screenshot(desktop, window);
        if (!image) continue;
        if (const auto drawn = drawnSoFar(*image)) mostRows = std::max(mostRows, *drawn / ScreenWidth);
    }
    program.Send(SIGCONT);
    return std::nullopt;
}
