#pragma once
// A test that runs one of the built programs in a virtual X server of its
// own, with the pointer in the middle of the screen, where the program's
// centred window opens, so that the window has the keyboard focus.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "harness/ScratchDirectory.h"
#include "tests/window/ChildProcess.h"
#include "tests/window/ProgramEvents.h"
#include "tests/window/ScreenPicture.h"
#include "tests/window/VirtualXServer.h"
#include "tests/window/XTools.h"

// Under ThreadSanitizer the programs run several times slower, and its build
// looks for data races alone: the tests' limits on time, processor use and
// memory are reported there, not checked.
#ifdef __SANITIZE_THREAD__
inline constexpr bool TimeLimitsChecked = false;
#else
inline constexpr bool TimeLimitsChecked = true;
#endif

// The built program of that name.
std::string ProgramPath(const std::string& name);

// The environment a program under test gets on top of the given one: under
// the sanitizers, leak reports that start inside system libraries are left
// out (see SystemLibraryLeaks.supp).
Environment ProgramEnvironment(Environment base);

std::string ReadWholeFile(const std::filesystem::path& path);

struct ShownWindow {
    WindowId Window = 0;
    RgbImage Image;
};

class ProgramWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    ChildProcess StartProgram(const std::string& name);
    // Started with the events reported to the given reader and some
    // variables of the environment replaced or removed, on this test's
    // server or another one.
    ChildProcess StartProgram(const std::string& name, ProgramEvents& events,
                              const std::vector<std::pair<std::string, std::optional<std::string>>>& changes = {},
                              const Environment* desktop = nullptr);
    // Started through a command that runs its last argument (the program)
    // itself, as `sh -c SCRIPT sh PROGRAM` does.
    ChildProcess StartProgramThrough(const std::vector<std::string>& runner, const std::string& name, ProgramEvents& events);

    // The first window of the program's name whose screenshot satisfies the
    // condition, looked for until the timeout.
    std::optional<ShownWindow> WaitForWindowShowing(const std::string& name, const std::function<bool(const RgbImage&)>& shows,
                                                    std::chrono::milliseconds timeout = std::chrono::seconds(60));
    std::optional<ShownWindow> WaitForWindowShowingOn(const Environment& desktop, const std::string& name,
                                                      const std::function<bool(const RgbImage&)>& shows,
                                                      std::chrono::milliseconds timeout = std::chrono::seconds(60));

    // Screenshots of the window until one satisfies the condition.
    std::optional<RgbImage> WaitForScreenshot(WindowId window, const std::function<bool(const RgbImage&)>& shows,
                                              std::chrono::milliseconds timeout = std::chrono::seconds(30));

    // F11 and Alt+Enter, typed into the shown window under a window manager,
    // each take it to the whole screen and back; at every size it must show
    // the picture exactly, 4:3 with black bars, and then checkEach() runs.
    void ExpectFullscreenToggles(const ShownWindow& shown, const Picture& picture, const std::function<void()>& checkEach);

    // What the programs wrote to standard error so far.
    std::string ProgramErrors() const;

    ScratchDirectory Scratch;
    std::unique_ptr<VirtualXServer> Server;
    Environment Desktop;  // a client environment of the server

private:
    std::filesystem::path NextErrorsFile();
    int ProgramsStarted = 0;
};
