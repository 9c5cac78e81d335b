// How a program in its window is ended: keys, the window manager's delete
// request and signals all end it through its normal sequence, with status 0,
// also in the middle of a long drawing.

#include <csignal>
#include <memory>
#include <thread>

#include "programs/acosz.h"
#include "programs/zsqr.h"
#include "tests/window/DeleteRequest.h"
#include "tests/window/DrawingWatch.h"
#include "tests/window/ProgramWindowTest.h"
#include "tests/window/ScreenPicture.h"

namespace {

using namespace std::chrono_literals;

bool ShowsWholeZsqr(const RgbImage& image) {
    static const Picture picture = DrawWholePicture<Zsqr>();
    return RotationShown(image, MonitorRect(image.Width, image.Height), picture).has_value();
}

class WindowEnding : public ProgramWindowTest {
protected:
    // Starts zsqr and waits until its palette is cycling.
    std::optional<WindowId> StartCyclingZsqr() {
        Program = StartProgram("zsqr");
        if (!Program.Started()) return std::nullopt;
        const auto shown = WaitForWindowShowing("zsqr", ShowsWholeZsqr);
        if (!shown) return std::nullopt;
        return shown->Window;
    }

    void ExpectEndsWithStatusZero() {
        const auto exit = Program.WaitForExit(30s);
        ASSERT_TRUE(exit) << "still running";
        EXPECT_EQ(exit->Signal, 0);
        EXPECT_EQ(exit->Status, 0);
    }

    ChildProcess Program;
};

TEST_F(WindowEnding, KeyEndsIt) {
    const auto window = StartCyclingZsqr();
    ASSERT_TRUE(window) << "zsqr never showed its picture";
    ASSERT_TRUE(MovePointerInto(Desktop, *window));
    ASSERT_TRUE(TypeKey(Desktop, "a"));
    ExpectEndsWithStatusZero();
}

// Shift, Ctrl, Alt, AltGr, the GUI keys and the locks alone are no keystroke;
// a key typed with Shift held is one.
TEST_F(WindowEnding, LoneModifiersDoNotEndItButAShiftedKeyDoes) {
    const auto window = StartCyclingZsqr();
    ASSERT_TRUE(window) << "zsqr never showed its picture";
    ASSERT_TRUE(MovePointerInto(Desktop, *window));
    for (const char* modifier : {"Shift_L", "Shift_R", "Control_L", "Control_R", "Alt_L", "ISO_Level3_Shift", "Super_L", "Super_R",
                                 "Caps_Lock", "Num_Lock", "Scroll_Lock", "Caps_Lock", "Num_Lock", "Scroll_Lock"}) {
        ASSERT_TRUE(TypeKey(Desktop, modifier)) << modifier;
        // Input is read once per emulated retrace, about every 14 ms.
        EXPECT_FALSE(Program.WaitForExit(100ms)) << "ended by " << modifier;
    }
    EXPECT_FALSE(Program.WaitForExit(1s)) << "ended by the lone modifiers";
    ASSERT_TRUE(TypeKey(Desktop, "shift+Escape"));
    ExpectEndsWithStatusZero();
}

// A pipe's reader gone away is no reason to end.
TEST_F(WindowEnding, SigpipeDoesNotEndIt) {
    const auto window = StartCyclingZsqr();
    ASSERT_TRUE(window) << "zsqr never showed its picture";
    Program.Send(SIGPIPE);
    EXPECT_FALSE(Program.WaitForExit(500ms)) << "ended by SIGPIPE";
    ASSERT_TRUE(MovePointerInto(Desktop, *window));
    ASSERT_TRUE(TypeKey(Desktop, "a"));
    ExpectEndsWithStatusZero();
}

enum class Ending { Key, DeleteRequest, Terminate, Interrupt, Hangup, Quit };

const char* NameOf(Ending ending) {
    switch (ending) {
        case Ending::Key: return "Key";
        case Ending::DeleteRequest: return "WindowManagersDeleteRequest";
        case Ending::Terminate: return "Sigterm";
        case Ending::Interrupt: return "Sigint";
        case Ending::Hangup: return "Sighup";
        case Ending::Quit: return "Sigquit";
    }
    return "Unknown";
}

void Send(Ending ending, const ChildProcess& program, const Environment& desktop, const std::string& display, WindowId window) {
    switch (ending) {
        case Ending::Key:
            ASSERT_TRUE(MovePointerInto(desktop, window));
            ASSERT_TRUE(TypeKey(desktop, "a"));
            break;
        case Ending::DeleteRequest: ASSERT_EQ(SendDeleteRequest(display, window), DeleteRequestResult::Sent); break;
        case Ending::Terminate: program.Send(SIGTERM); break;
        case Ending::Interrupt: program.Send(SIGINT); break;
        case Ending::Hangup: program.Send(SIGHUP); break;
        case Ending::Quit: program.Send(SIGQUIT); break;
    }
}

void PrintTo(Ending ending, std::ostream* out) { *out << NameOf(ending); }

class WindowEndingRequest : public WindowEnding, public ::testing::WithParamInterface<Ending> {};

TEST_P(WindowEndingRequest, EndsItLikeAKeystroke) {
    const auto window = StartCyclingZsqr();
    ASSERT_TRUE(window) << "zsqr never showed its picture";
    Send(GetParam(), Program, Desktop, Server->Display(), *window);
    ExpectEndsWithStatusZero();
}

INSTANTIATE_TEST_SUITE_P(Requests, WindowEndingRequest,
                         ::testing::Values(Ending::DeleteRequest, Ending::Terminate, Ending::Interrupt, Ending::Hangup, Ending::Quit),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

// During a long drawing, the ending arrives while the program is stopped
// early in it; the window must close before the drawing gets much further.
class EndingDuringDrawing : public ProgramWindowTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(EndingDuringDrawing, EndsItEarlyWithStatusZero) {
    static const Picture picture = DrawWholePicture<Acosz>();
    const auto drawnSoFar = [&](const RgbImage& image) { return PixelsDrawnSoFar(image, MonitorRect(image.Width, image.Height), picture); };
    // From its start it runs in slices of 10 ms, its drawing behind its
    // window, and is looked at while stopped, until caught in the first half
    // of the drawing; a run whose drawing ends first is tried again.
    DrawingHeldBack heldBack;
    std::unique_ptr<ProgramEvents> events;
    ChildProcess program;
    std::optional<ShownWindow> stopped;
    for (int attempt = 0; attempt < 3 && !stopped; ++attempt) {
        events = std::make_unique<ProgramEvents>();
        // The leak check the sanitizers make at exit is no part of ending.
        program = StartProgram("acosz", *events, {{"ASAN_OPTIONS", "detect_leaks=0"}, {"LSAN_OPTIONS", std::nullopt}});
        ASSERT_TRUE(program.Started());
        program.Send(SIGSTOP);
        for (const auto deadline = std::chrono::steady_clock::now() + 60s; !stopped && std::chrono::steady_clock::now() < deadline;) {
            program.Send(SIGCONT);
            std::this_thread::sleep_for(10ms);
            program.Send(SIGSTOP);
            heldBack.Place(program.Id());
            if (events->WaitFor("drawn", 0ms)) break;
            if (!events->WaitFor("shown", 0ms)) continue;
            for (const WindowId window : VisibleWindowsNamed(Desktop, "acosz")) {
                auto image = Screenshot(Desktop, window);
                const auto drawn = image ? drawnSoFar(*image) : std::nullopt;
                if (drawn && *drawn > 0 && *drawn < ScreenBytes / 2) stopped = ShownWindow{window, std::move(*image)};
            }
        }
    }
    ASSERT_TRUE(stopped) << "acosz was never caught in the first half of its drawing";
    ASSERT_FALSE(events->WaitFor("drawn", 0ms)) << "the drawing was over";

    const int row = *drawnSoFar(stopped->Image) / ScreenWidth;
    heldBack.EndBusy();
    Send(GetParam(), program, Desktop, Server->Display(), stopped->Window);
    // A signal is taken as the program goes on; the others come through the
    // display, and the drawing is judged from when the window took them.
    const int taken = RowsShownOnceTaken(Desktop, program, stopped->Window, drawnSoFar, row, [&] {
        return GetParam() == Ending::Terminate || events->WaitFor("ending", 0ms).has_value();
    });
    const auto mostRowsShown = MostRowsShownUntilClosed(Desktop, program, "acosz", stopped->Window, drawnSoFar, taken);
    const auto exit = program.WaitForExit(30s);
    ASSERT_TRUE(exit) << "still running";
    EXPECT_EQ(exit->Signal, 0);
    EXPECT_EQ(exit->Status, 0);
    ASSERT_TRUE(mostRowsShown) << "the window was not closed";
    std::cout << "the ending came at row " << row << " and was taken at row " << taken << "; the window showed rows up to "
              << *mostRowsShown << " before it closed\n";
    EXPECT_LE(2 * StepsInRows(picture, taken, *mostRowsShown), StepsInRows(picture, taken, ScreenHeight))
        << "the drawing went on after the ending";
}

INSTANTIATE_TEST_SUITE_P(Endings, EndingDuringDrawing, ::testing::Values(Ending::Key, Ending::DeleteRequest, Ending::Terminate),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

}  // namespace
