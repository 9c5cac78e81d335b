#pragma once
// Child processes of a test: a program that runs while the test watches it,
// and short tools whose output the test reads.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// NAME=VALUE strings, as execve takes them.
using Environment = std::vector<std::string>;

// This process's environment with some variables replaced (a value) or
// removed (no value).
Environment CurrentEnvironmentWith(const std::vector<std::pair<std::string, std::optional<std::string>>>& changes);

// Whether an executable of that name is found on PATH.
bool FoundOnPath(const std::string& name);

struct ChildExit {
    int Status = -1;  // the exit status, or -1 when a signal ended it
    int Signal = 0;   // the signal that ended it, if one did
    std::chrono::microseconds Cpu{};  // user and system time over its whole life
};

// A running child; it is killed and reaped when its owner goes away.
class ChildProcess {
public:
    ChildProcess() = default;
    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&& other) noexcept;
    ~ChildProcess();

    // Starts the program (searched on PATH if its name has no slash) with
    // standard input and output on /dev/null and standard error written to
    // the given file; extraFd, when not -1, becomes the child's descriptor 3.
    // Fails (Started() false) when the program cannot be run.
    static ChildProcess Start(const std::vector<std::string>& arguments, const Environment& environment,
                              const std::filesystem::path& errors, int extraFd = -1);

    bool Started() const { return Pid > 0; }
    pid_t Id() const { return Pid; }

    // The exit, once it has happened within the timeout; polls, so that a
    // slow machine only makes the wait longer.
    std::optional<ChildExit> WaitForExit(std::chrono::milliseconds timeout);
    bool Exited() const { return Exit.has_value(); }

    void Send(int signal) const;

    // The processor time all the child's threads have used so far, from its
    // process clock (to the nanosecond; /proc's counts go in 10 ms ticks);
    // empty once the child has been reaped.
    std::optional<std::chrono::microseconds> CpuSoFar() const;

private:
    void KillIfRunning();

    pid_t Pid = -1;
    std::optional<ChildExit> Exit;
};

struct ToolResult {
    int Status = -1;  // -1 when it could not be run, was killed or timed out
    std::string Output;
    std::string Errors;
};

// Runs a tool to its end with its standard output and error captured; it is
// killed if it has not ended within the timeout.
ToolResult RunTool(const std::vector<std::string>& arguments, const Environment& environment,
                   std::chrono::milliseconds timeout = std::chrono::seconds(20));
