#pragma once
// A small window manager (jwm) on a test's virtual X server, for what only a
// window manager does: fullscreen through EWMH's _NET_WM_STATE.

#include <filesystem>
#include <string>

#include "tests/window/ChildProcess.h"

class WindowManager {
public:
    // Starts jwm with an empty configuration kept in the scratch directory
    // and waits until it has announced itself; on failure Problem() says why.
    WindowManager(const Environment& desktop, const std::string& display, const std::filesystem::path& scratch);
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    const std::string& Problem() const { return Failure; }

private:
    ChildProcess Manager;
    std::string Failure;
};
