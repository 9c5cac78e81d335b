/*
 * Runs jwm as a child process for as long as the object lives. The constructor reports trouble
 * only through the failure text, so a caller must look at that before relying on a window manager
 * being there.
 */
#include "tests/window/WindowManager.h"

#include <csignal>
#include <fstream>
#include <thread>

#include "tests/window/XState.h"

using namespace std::chrono_literals;

WindowManager::WindowManager(const Environment& desktop, const std::string& display, const std::filesystem::path& scratch) {
    if (!FoundOnPath("jwm")) {
        Failure = "jwm is not installed (Debian package jwm)";
        return;
    }
    const std::filesystem::path home = scratch / "jwm-home";
    std::filesystem::create_directories(home);
    const std::filesystem::path configuration = home / "jwmrc";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // jwm reads it.
    std::ofstream(configuration) << "<?xml version=\"1.0\"?>\n<JWM></JWM>\n";
    Environment environment = desktop;
    // Were the inherited HOME left in place, a lookup could find it before the one appended here.
    std::erase_if(environment, [](const std::string& v) { return v.starts_with("HOME="); });
    environment.push_back("HOME=" + home.string());
    Manager = ChildProcess::Start({"jwm", "-f", configuration.string()}, environment, scratch / "jwm.log");
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    // A display that cannot be opened counts as not ready yet; an exit of jwm ends the wait early.
    while (Manager.Started() && !Manager.WaitForExit(0ms) && std::chrono::steady_clock::now() < deadline) {
        if (WindowManagerRunning(display).value_or(false)) return;
        std::this_thread::sleep_for(10ms);
    }
    Failure = "jwm did not start; see " + (scratch / "jwm.log").string();
}

WindowManager::~WindowManager() {
    Manager.Send(SIGTERM);
    if (!Manager.WaitForExit(10s)) Manager.Send(SIGKILL);
}
