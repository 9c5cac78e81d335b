/*
 * Carries timed events from a child process to the test over a pipe. The test passes the
 * environment from With() and the descriptor from ChildEnd() to the child's start, then calls
 * Started() to drop its own write end. WaitFor() then reads lines of the form "name nanoseconds"
 * into Seen, which keeps them for later calls, so events may be asked for in another order than
 * they arrived.
 */
#include "tests/window/ProgramEvents.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <sstream>

ProgramEvents::ProgramEvents() {
    std::array<int, 2> ends{};
    // If no pipe can be made, both ends stay -1 and WaitFor() returns empty at once.
    if (pipe2(ends.data(), O_CLOEXEC) != 0) return;
    ReadEnd = ends[0];
    // Kept away from descriptor 3 itself, which the child's copy replaces.
    WriteEnd = fcntl(ends[1], F_DUPFD_CLOEXEC, 10);
    // The duplicate must be the only write end left here, or Started() could not bring about the
    // end of the stream.
    close(ends[1]);
}

ProgramEvents::~ProgramEvents() {
    if (ReadEnd >= 0) close(ReadEnd);
    if (WriteEnd >= 0) close(WriteEnd);
}

Environment ProgramEvents::With(Environment environment) const {
    environment.push_back("FIXFRACTALS_TEST_EVENTS_FD=3");
    return environment;
}

// While this process holds a write end, a child that dies early never ends the stream, and
// WaitFor() would sit out its whole timeout.
void ProgramEvents::Started() {
    if (WriteEnd >= 0) close(WriteEnd);
    WriteEnd = -1;
}

std::optional<std::chrono::steady_clock::time_point> ProgramEvents::WaitFor(const std::string& name, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!Seen.contains(name) && ReadEnd >= 0) {
        // What is already in the pipe is read even with no time left.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd stream{ReadEnd, POLLIN, 0};
        // The time left is clamped at zero because poll takes a negative timeout as waiting for
        // ever.
        if (poll(&stream, 1, static_cast<int>(std::max<long long>(left.count(), 0))) <= 0) break;
        std::array<char, 256> buffer{};
        const ssize_t got = read(ReadEnd, buffer.data(), buffer.size());
        if (got <= 0) break;
        Pending.append(buffer.data(), static_cast<std::size_t>(got));
        // A read can stop in the middle of a line, so the tail stays in Pending: "shown 12"
        // followed by "34\n" is taken as one event at 1234 ns.
        for (auto end = Pending.find('\n'); end != std::string::npos; end = Pending.find('\n')) {
            std::istringstream line(Pending.substr(0, end));
            Pending.erase(0, end + 1);
            std::string event;
            long long nanoseconds = 0;
            if (line >> event >> nanoseconds) {
                // An event reported again overwrites its earlier time.
                Seen[event] = std::chrono::steady_clock::time_point(
                    std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::nanoseconds(nanoseconds)));
            }
        }
    }
    const auto found = Seen.find(name);
    if (found == Seen.end()) return std::nullopt;
    return found->second;
}
