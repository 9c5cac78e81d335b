/*
 * Spawns a program as leader of a new process group, polls for its exit, and signals the whole
 * group on destruction. Reaped records that the exit was collected, so waitpid is not called
 * again.
 */
#include "harness/Subprocess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <thread>

extern char** environ;

Subprocess::Subprocess(const std::vector<std::string>& arguments, const std::vector<std::pair<int, int>>& inherited,
                       const std::filesystem::path& output, const std::filesystem::path& errors) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The duplicate does not inherit close-on-exec, so it stays open in the program.
    for (const auto& [parent, child] : inherited) posix_spawn_file_actions_adddup2(&actions, parent, child);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Group 0 means a new group numbered as the child's own pid, which is why kill(-Pid) reaches
    // it.
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);

    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // The error is the return value, not errno.
    const int failure = posix_spawnp(&Pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (failure != 0) {
        Pid = -1;
        throw std::runtime_error("cannot run " + arguments[0] + ": " + std::strerror(failure));
    }
}

bool Subprocess::WaitForExit(std::chrono::milliseconds timeout) {
    if (Reaped) return true;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        int status = 0;
        const pid_t done = waitpid(Pid, &status, WNOHANG);
        // ECHILD means there is no such child left to wait for, which counts as exited.
        if (done == Pid || (done < 0 && errno == ECHILD)) {
            Reaped = true;
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

Subprocess::~Subprocess() {
    // With Pid at -1 or 0, kill(-Pid) would signal process 1 or the caller's own group.
    if (Pid <= 0) return;
    if (!Reaped) {
        kill(-Pid, SIGTERM);
        if (!WaitForExit(std::chrono::seconds(5))) {
            kill(-Pid, SIGKILL);
            WaitForExit(std::chrono::seconds(5));
        }
    }
    // Helpers of the child that outlived it are in its group too.
    kill(-Pid, SIGKILL);
}
