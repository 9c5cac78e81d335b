#pragma once
// What the tests of a program started unusually look at: where a child's
// descriptor leads, whether it has reached its display, and a display that
// does not answer.

#include <sys/types.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>

#include "tests/window/VirtualXServer.h"

// What the child's descriptor leads to ("/dev/null", "socket:[123]"), or
// nothing when it is closed.
inline std::string DescriptorTarget(pid_t pid, int fd) {
    std::error_code error;
    const auto target = std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/fd/" + std::to_string(fd), error);
    return error ? std::string{} : target.string();
}

// Whether the child holds a socket, its display's connection, within 20 s.
inline bool WaitUntilConnected(pid_t pid) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
            if (DescriptorTarget(pid, std::stoi(entry.path().filename().string())).starts_with("socket:")) return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// The server stopped, as a hung one is: a client connects, and then waits
// for its answer for ever. It runs again when this goes away.
class ServerStopped {
public:
    explicit ServerStopped(const VirtualXServer& server) : Server_(server) { Server_.Send(SIGSTOP); }
    ~ServerStopped() { Server_.Send(SIGCONT); }
    ServerStopped(const ServerStopped&) = delete;
    ServerStopped& operator=(const ServerStopped&) = delete;

private:
    const VirtualXServer& Server_;
};
