/*
 * Controls how far a program's drawing gets by pinning it to one processor and by letting it run
 * between SIGCONT and SIGSTOP. DrawingHeldBack keeps that processor busy until EndBusy, and the
 * two row functions then run the program in slices and turn screenshots into rows. Both count from
 * fromRow, so their results never fall below it.
 */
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

namespace {

// The processors this process may run on; the last of them, so that on a
// machine of several the test's own thread can run beside the spinning one.
int ProcessorToHoldOn() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    // If the allowed set cannot be read, the current processor serves, or 0 if that is unknown
    // too. With processors 0, 2 and 5 allowed, the loop below picks 5.
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return std::max(sched_getcpu(), 0);
    int last = 0;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &allowed)) last = cpu;
    }
    return last;
}

cpu_set_t Only(int processor) {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(processor, &one);
    return one;
}

}  // namespace

// The thread starts in the body, when Processor and Busy already have their values, and pins
// itself before it spins.
DrawingHeldBack::DrawingHeldBack() : Processor(ProcessorToHoldOn()) {
    Spinner = std::thread([this] {
        const cpu_set_t one = Only(Processor);
        sched_setaffinity(0, sizeof one, &one);
        while (Busy.load(std::memory_order_relaxed)) {
        }
    });
}

// The spinning has to end before the join, which would otherwise wait forever.
DrawingHeldBack::~DrawingHeldBack() {
    EndBusy();
    Spinner.join();
}

void DrawingHeldBack::EndBusy() { Busy.store(false, std::memory_order_relaxed); }

void DrawingHeldBack::Place(pid_t program) const {
    const cpu_set_t one = Only(Processor);
    // With the error code, a program that is already gone gives an empty loop instead of an
    // exception on opening its directory.
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(program) + "/task", error)) {
        const pid_t thread = std::stoi(task.path().filename().string());
        sched_setaffinity(thread, sizeof one, &one);
        // The main thread's id equals the process id, so it keeps its priority; 19 is the lowest
        // there is.
        if (thread != program) setpriority(PRIO_PROCESS, static_cast<id_t>(thread), 19);
    }
}

int RowsShownOnceTaken(const Environment& desktop, ChildProcess& program, WindowId window, const DrawnPixels& drawnSoFar,
                       int fromRow, const std::function<bool()>& taken) {
    using namespace std::chrono_literals;
    // If taken() is true at the start, no slice is run. After a minute the loop gives up, and the
    // rows are read all the same.
    for (const auto deadline = std::chrono::steady_clock::now() + 60s; !taken() && std::chrono::steady_clock::now() < deadline;) {
        program.Send(SIGCONT);
        std::this_thread::sleep_for(2ms);
        program.Send(SIGSTOP);
    }
    const auto image = Screenshot(desktop, window);
    const auto drawn = image ? drawnSoFar(*image) : std::nullopt;
    // Whole rows only: were ScreenWidth 320, 1000 pixels would give 3.
    return drawn ? std::max(fromRow, *drawn / ScreenWidth) : fromRow;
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
        // The program was just stopped, so it must be continued before returning, or it could
        // never finish exiting.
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

// The end row is not counted, so equal bounds give 0.
long StepsInRows(const Picture& picture, int first, int end) {
    long steps = 0;
    for (int i = first * ScreenWidth; i < end * ScreenWidth; ++i) steps += picture[static_cast<std::size_t>(i)];
    return steps;
}
