/*
 * Runs a built program against a virtual X server and watches its windows through screenshots.
 * SetUp() starts the server and fills Desktop, the environment that the start methods and the X
 * tools use to reach it. Each start sends standard error to a numbered file in the scratch
 * directory, which ProgramErrors() joins again for TearDown(). The waiting methods poll
 * screenshots until a condition given by the caller holds, and ExpectFullscreenToggles() builds on
 * them together with the picture checks of ScreenPicture.
 */
#include "tests/window/ProgramWindowTest.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include "tests/window/XState.h"

using namespace std::chrono_literals;

std::string ProgramPath(const std::string& name) { return std::string(PROGRAMS_DIRECTORY) + "/" + name; }

// Without SYSTEM_LEAK_SUPPRESSIONS defined the environment passes through unchanged.
Environment ProgramEnvironment(Environment base) {
#ifdef SYSTEM_LEAK_SUPPRESSIONS
    // The full unwinder lets a leak's stack reach the system library that
    // made it, even through libraries built without frame pointers.
    const char* asan = std::getenv("ASAN_OPTIONS");
    // Old entries go first so that each variable appears once. ASAN_OPTIONS is rebuilt from this
    // process's own value, not from base, with the new option appended: "a=1" becomes
    // "a=1:fast_unwind_on_malloc=0". LSAN_OPTIONS is set afresh, not extended.
    std::erase_if(base, [](const std::string& v) { return v.starts_with("ASAN_OPTIONS=") || v.starts_with("LSAN_OPTIONS="); });
    base.push_back("ASAN_OPTIONS=" + std::string(asan != nullptr ? asan : "") + ":fast_unwind_on_malloc=0");
    base.push_back("LSAN_OPTIONS=suppressions=" SYSTEM_LEAK_SUPPRESSIONS ":print_suppressions=0");
#endif
    return base;
}

// A file that cannot be opened reads as an empty string, which ProgramErrors() relies on for a
// program that left no file behind.
std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The steps depend on each other: the server works in the scratch directory, and Desktop is valid
// only once the server has a display. A failed assertion or a skip returns here and the test body
// does not run, but TearDown() still does.
void ProgramWindowTest::SetUp() {
    ASSERT_FALSE(Scratch.Path().empty()) << "cannot make a scratch directory";
    if (!FoundOnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb): no X server can be had";
    Server = std::make_unique<VirtualXServer>(Scratch.Path());
    ASSERT_FALSE(Server->Display().empty()) << Server->Problem();
    Desktop = Server->ClientEnvironment();
    ASSERT_TRUE(MovePointerTo(Desktop, ServerWidth / 2, ServerHeight / 2)) << "xdotool (Debian package xdotool) cannot reach "
                                                                            << Server->Display();
}

void ProgramWindowTest::TearDown() {
#ifdef __SANITIZE_THREAD__
    // A program that a test ends by force has no exit status to show a race.
    EXPECT_EQ(ProgramErrors().find("ThreadSanitizer"), std::string::npos) << "a program reported a data race";
#endif
    // This comes after the data race check, so a race found there also gets the programs' output
    // printed.
    if (HasFailure()) {
        const std::string errors = ProgramErrors();
        if (!errors.empty()) std::cout << "The program's standard error:\n" << errors;
    }
}

// Each program's standard error in a file of its own.
std::filesystem::path ProgramWindowTest::NextErrorsFile() {
    // Counting up before naming makes the first file program-1.err, the number from which
    // ProgramErrors() starts reading.
    ++ProgramsStarted;
    return Scratch.Path() / ("program-" + std::to_string(ProgramsStarted) + ".err");
}

ChildProcess ProgramWindowTest::StartProgram(const std::string& name) {
    return ChildProcess::Start({ProgramPath(name)}, ProgramEnvironment(Desktop), NextErrorsFile());
}

ChildProcess ProgramWindowTest::StartProgram(const std::string& name, ProgramEvents& events,
                                             const std::vector<std::pair<std::string, std::optional<std::string>>>& changes,
                                             const Environment* desktop) {
    // A null desktop means this test's own server.
    Environment environment = events.With(ProgramEnvironment(desktop != nullptr ? *desktop : Desktop));
    for (const auto& [variable, value] : changes) {
        // The "=" makes the whole name match, so changing DISPLAY leaves a variable such as
        // DISPLAY_X alone. Removing the old entry before adding the new one avoids duplicates, and
        // a change without a value only removes. Since changes come last, they can also override
        // what ProgramEnvironment() and With() have set.
        std::erase_if(environment, [&](const std::string& v) { return v.starts_with(variable + "="); });
        if (value) environment.push_back(variable + "=" + *value);
    }
    ChildProcess program = ChildProcess::Start({ProgramPath(name)}, environment, NextErrorsFile(), events.ChildEnd());
    // This must follow the start, because the child gets its descriptor from the write end closed
    // here. Afterwards ChildEnd() is -1, so each program needs a ProgramEvents of its own.
    events.Started();
    return program;
}

ChildProcess ProgramWindowTest::StartProgramThrough(const std::vector<std::string>& runner, const std::string& name,
                                                   ProgramEvents& events) {
    std::vector<std::string> arguments = runner;
    // The program's path goes last, where the runner expects it.
    arguments.push_back(ProgramPath(name));
    ChildProcess program = ChildProcess::Start(arguments, events.With(ProgramEnvironment(Desktop)), NextErrorsFile(), events.ChildEnd());
    events.Started();
    return program;
}

std::string ProgramWindowTest::ProgramErrors() const {
    std::string errors;
    for (int i = 1; i <= ProgramsStarted; ++i) {
        const std::string one = ReadWholeFile(Scratch.Path() / ("program-" + std::to_string(i) + ".err"));
        // Headings appear only when several programs were started, and silent programs get none.
        if (!one.empty() && ProgramsStarted > 1) errors += "(program " + std::to_string(i) + ")\n";
        errors += one;
    }
    return errors;
}

std::optional<ShownWindow> ProgramWindowTest::WaitForWindowShowing(const std::string& name,
                                                                   const std::function<bool(const RgbImage&)>& shows,
                                                                   std::chrono::milliseconds timeout) {
    return WaitForWindowShowingOn(Desktop, name, shows, timeout);
}

std::optional<ShownWindow> ProgramWindowTest::WaitForWindowShowingOn(const Environment& desktop, const std::string& name,
                                                                     const std::function<bool(const RgbImage&)>& shows,
                                                                     std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Testing the deadline after the round gives at least one look even with a zero timeout; a
    // slow round may run past the deadline and still succeed.
    do {
        // The windows are listed anew each round, since the program may not have opened its window
        // yet or may replace it.
        for (const WindowId window : VisibleWindowsNamed(desktop, name)) {
            auto image = Screenshot(desktop, window);
            // The caller gets the very image that met the condition, as a fresh screenshot might
            // already differ.
            if (image && shows(*image)) return ShownWindow{window, std::move(*image)};
        }
        std::this_thread::sleep_for(10ms);
    } while (std::chrono::steady_clock::now() < deadline);
    return std::nullopt;
}

std::optional<RgbImage> ProgramWindowTest::WaitForScreenshot(WindowId window, const std::function<bool(const RgbImage&)>& shows,
                                                             std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    do {
        auto image = Screenshot(Desktop, window);
        if (image && shows(*image)) return image;
        std::this_thread::sleep_for(10ms);
    } while (std::chrono::steady_clock::now() < deadline);
    return std::nullopt;
}

// The assertions in here return from this function only, so a caller that must not go on after a
// failure has to check for one itself.
void ProgramWindowTest::ExpectFullscreenToggles(const ShownWindow& shown, const Picture& picture, const std::function<void()>& checkEach) {
    for (const char* key : {"F11", "alt+Return"}) {
        for (const bool on : {true, false}) {
            SCOPED_TRACE(std::string(key) + (on ? " into fullscreen" : " out of fullscreen"));
            ASSERT_TRUE(TypeKey(Desktop, key));
            // Leaving fullscreen must bring back the exact size the window had in the shown image,
            // so that image has to be taken while the window is not fullscreen.
            const int width = on ? ServerWidth : shown.Image.Width;
            const int height = on ? ServerHeight : shown.Image.Height;
            const ScreenRect rect = MonitorRect(width, height);
            // The window may be caught halfway through a change, so both the size and the picture
            // must be right before the wait ends. Any rotation of the palette is accepted.
            const auto image = WaitForScreenshot(shown.Window, [&](const RgbImage& i) {
                return i.Width == width && i.Height == height && RotationShown(i, rect, picture).has_value();
            }, 20s);
            ASSERT_TRUE(image) << "the window never showed the picture at " << width << "x" << height;
            EXPECT_EQ(IsFullscreen(Server->Display(), shown.Window), std::optional<bool>(on));
            // The wait has already found a rotation for this same image, so the result can be
            // dereferenced. Block centres alone miss faults at edges and in the bars; this looks
            // at every pixel, with one pixel of doubt at the edges.
            EXPECT_EQ(UnexplainedPixels(*image, rect, picture, *RotationShown(*image, rect, picture), 1), 0);
            checkEach();
        }
    }
}
