#pragma once
// A child process of a test in a process group of its own, so that ending it
// also ends every process it started (a browser starts several).

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

class Subprocess {
public:
    // Descriptor inherited = which parent descriptor becomes which in the
    // child; everything else of the child's is closed. Standard input is
    // /dev/null, standard output and error go to the given files. Throws
    // std::runtime_error when the program cannot be started.
    Subprocess(const std::vector<std::string>& arguments, const std::vector<std::pair<int, int>>& inherited,
               const std::filesystem::path& output, const std::filesystem::path& errors);
    Subprocess(const Subprocess&) = delete;
    Subprocess& operator=(const Subprocess&) = delete;
    // Ends the group (SIGTERM, then SIGKILL after a grace period) and reaps.
    ~Subprocess();

    pid_t Id() const { return Pid; }
    // Whether the child has exited within the timeout.
    bool WaitForExit(std::chrono::milliseconds timeout);

private:
    pid_t Pid = -1;
    bool Reaped = false;
};
