#pragma once
// The events a program under test reports through FIXFRACTALS_TEST_EVENTS_FD
// (see viewer/WindowTestHooks.h), read from a pipe: each event's time on the
// steady clock, which the test shares with the program.

#include <chrono>
#include <map>
#include <optional>
#include <string>

#include "tests/window/ChildProcess.h"

class ProgramEvents {
public:
    ProgramEvents();
    ~ProgramEvents();
    ProgramEvents(const ProgramEvents&) = delete;
    ProgramEvents& operator=(const ProgramEvents&) = delete;

    // The environment with the variable naming the child's descriptor 3, and
    // the descriptor to give the child as it (closed here once it started).
    Environment With(Environment environment) const;
    int ChildEnd() const { return WriteEnd; }
    void Started();

    // The event's time, waiting for it until the timeout.
    std::optional<std::chrono::steady_clock::time_point> WaitFor(const std::string& name, std::chrono::milliseconds timeout);

private:
    int ReadEnd = -1;
    int WriteEnd = -1;
    std::string Pending;
    std::map<std::string, std::chrono::steady_clock::time_point> Seen;
};
