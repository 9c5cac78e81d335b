#pragma once
// A test of the page in headless Chromium: the built site served from a
// static file server of the test's own, one browser tab on it, and what the
// page tells of its state through window.fractals.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "harness/Browser.h"
#include "tests/web/ExpectedScreen.h"
#include "harness/ScratchDirectory.h"
#include "harness/StaticServer.h"


// The canvas as one script turn read it, with the palette rotations behind
// the picture it showed.
struct ShownScreen {
    std::uint64_t Rotations = 0;
    RgbScreen Pixels{};
};

// Slowed down this much, the longest drawings (zpow, acosz) last seconds.
inline constexpr double CpuSlowdown = 10;
// How long a test waits for a slowed-down drawing, on a loaded machine.
inline constexpr std::chrono::milliseconds PatientWait = std::chrono::seconds(180);

class WebPageTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads the page afresh at that fragment ("" for the list, "zsqr" for a
    // program), and waits until it knows its programs.
    // A query may come before the fragment ("workers=2").
    void Open(const std::string& fragment, const std::string& query = "");
    std::string Phase();
    // Waits until the page is in that phase; false when the timeout passes first.
    bool WaitForPhase(const std::string& phase, std::chrono::milliseconds timeout = std::chrono::seconds(120));
    ShownScreen ReadScreen();
    // Slows the page's processor down by that factor (1 for full speed), so
    // that a drawing lasts long enough for the test's own turns, which come
    // late on a loaded machine, to fall inside it.
    void SlowDownThePage(double factor);
    // A phone's window of that size, held either way up, with a touch screen.
    void EmulatePhone(int width, int height);
    // A tap of one finger, and a click of the mouse's left button, at that
    // point of the window.
    void Tap(double x, double y);
    void Click(double x, double y);
    // The console's errors and the page's uncaught exceptions, one a line.
    std::string ConsoleErrors();
    // A key that types a letter, and one that is a modifier alone.
    void PressLetter();
    void PressShift();

    const std::string& Origin() const { return Server->Origin(); }
    const std::filesystem::path& ScratchPath() const { return Scratch.Path(); }
    Browser& Page() { return *Tab; }

private:
    ScratchDirectory Scratch;
    std::unique_ptr<StaticServer> Server;
    std::unique_ptr<Browser> Tab;
};
