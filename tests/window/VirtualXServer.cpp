#include "tests/window/VirtualXServer.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>

namespace {

using namespace std::chrono_literals;

// Xvfb writes its display number and a newline to the descriptor given by
// -displayfd once it accepts clients.
std::string ReadDisplayNumber(int fd, std::chrono::milliseconds timeout) {
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd stream{fd, POLLIN, 0};
        if (left <= 0ms || poll(&stream, 1, static_cast<int>(left.count())) <= 0) return {};
        std::array<char, 32> buffer{};
        const ssize_t got = read(fd, buffer.data(), buffer.size());
        if (got <= 0) return {};
        number.append(buffer.data(), static_cast<std::size_t>(got));
        if (const auto end = number.find('\n'); end != std::string::npos) return number.substr(0, end);
    }
}

}  // namespace

VirtualXServer::VirtualXServer(const std::filesystem::path& scratch) {
    if (!FoundOnPath("Xvfb")) {
        Failure = "Xvfb is not installed (Debian package xvfb), so no X server can be had";
        return;
    }
    std::array<int, 2> ready{};
    if (pipe2(ready.data(), O_CLOEXEC) != 0) {
        Failure = "cannot make a pipe";
        return;
    }
    // Kept away from descriptor 3 itself, which the child's copy replaces.
    const int readyForChild = fcntl(ready[1], F_DUPFD_CLOEXEC, 10);
    close(ready[1]);
    const std::string size = std::to_string(ServerWidth) + "x" + std::to_string(ServerHeight) + "x24";
    // -noreset: every xdotool run is a client, and the last one leaving
    // must not reset the server's pointer and keyboard state.
    Server = ChildProcess::Start({"Xvfb", "-displayfd", "3", "-screen", "0", size, "-nolisten", "tcp", "-noreset"},
                                 CurrentEnvironmentWith({}), scratch / "xvfb.log", readyForChild);
    close(readyForChild);
    const std::string number = Server.Started() ? ReadDisplayNumber(ready[0], 30s) : std::string{};
    close(ready[0]);
    if (number.empty()) {
        Failure = "Xvfb did not start; see " + (scratch / "xvfb.log").string();
        return;
    }
    Name = ":" + number;
}

VirtualXServer::~VirtualXServer() {
    Server.Send(SIGTERM);
    if (!Server.WaitForExit(10s)) Server.Send(SIGKILL);
}

Environment VirtualXServer::ClientEnvironment() const {
    return CurrentEnvironmentWith({{"DISPLAY", Name},
                                   {"WAYLAND_DISPLAY", std::nullopt},
                                   {"SDL_VIDEODRIVER", std::nullopt},
                                   {"SDL_RENDER_DRIVER", std::nullopt}});
}
