// How a program in its window is ended: keys, the window manager's delete
// request and signals all end it through its normal sequence, with status 0.

#include <csignal>
#include <thread>

#include "programs/zsqr.h"
#include "tests/window/DeleteRequest.h"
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

enum class Ending { DeleteRequest, Terminate, Interrupt };

const char* NameOf(Ending ending) {
    switch (ending) {
        case Ending::DeleteRequest: return "WindowManagersDeleteRequest";
        case Ending::Terminate: return "Sigterm";
        case Ending::Interrupt: return "Sigint";
    }
    return "Unknown";
}

void PrintTo(Ending ending, std::ostream* out) { *out << NameOf(ending); }

class WindowEndingRequest : public WindowEnding, public ::testing::WithParamInterface<Ending> {};

TEST_P(WindowEndingRequest, EndsItLikeAKeystroke) {
    const auto window = StartCyclingZsqr();
    ASSERT_TRUE(window) << "zsqr never showed its picture";
    switch (GetParam()) {
        case Ending::DeleteRequest:
            ASSERT_EQ(SendDeleteRequest(Server->Display(), *window), DeleteRequestResult::Sent);
            break;
        case Ending::Terminate: Program.Send(SIGTERM); break;
        case Ending::Interrupt: Program.Send(SIGINT); break;
    }
    ExpectEndsWithStatusZero();
}

INSTANTIATE_TEST_SUITE_P(Requests, WindowEndingRequest, ::testing::Values(Ending::DeleteRequest, Ending::Terminate, Ending::Interrupt),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

}  // namespace
