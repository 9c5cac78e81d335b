#pragma once
// A virtual X server of one test's own: Xvfb on a display number it picks
// itself among the free ones, stopped when the test ends.

#include <filesystem>
#include <string>

#include "tests/window/ChildProcess.h"

inline constexpr int ServerWidth = 2048;
inline constexpr int ServerHeight = 1536;

class VirtualXServer {
public:
    // Starts Xvfb and waits until it accepts clients; on failure Display()
    // is empty and Problem() says why.
    explicit VirtualXServer(const std::filesystem::path& scratch);
    ~VirtualXServer();
    VirtualXServer(const VirtualXServer&) = delete;
    VirtualXServer& operator=(const VirtualXServer&) = delete;

    const std::string& Display() const { return Name; }
    const std::string& Problem() const { return Failure; }

    // This process's environment with DISPLAY naming this server, and no
    // Wayland display or SDL driver choice that could lead elsewhere.
    Environment ClientEnvironment() const;

    // SIGSTOP stops it answering, as a hung server would; SIGCONT resumes it.
    void Send(int signal) const { Server.Send(signal); }

private:
    ChildProcess Server;
    std::string Name;
    std::string Failure;
};
