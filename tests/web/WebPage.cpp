/*
 * Gives each page test its own static server and browser tab, both handed the same scratch
 * directory, plus the steps the tests share. SetUp starts the server before the tab; Open loads
 * the page and waits until it has left its 'starting' phase. The other helpers then work through
 * that tab, either evaluating script against the page's fractals object or sending DevTools input
 * and emulation commands. TearDown prints what the page knew if the test failed, then drops the
 * tab before the server.
 */
#include "tests/web/WebPage.h"

#include <iostream>
#include <sstream>
#include <stdexcept>

void WebPageTest::SetUp() {
    ASSERT_FALSE(Scratch.Path().empty()) << "cannot make a scratch directory";
    Server = std::make_unique<StaticServer>(WEB_SITE_DIRECTORY, Scratch.Path());
    Tab = std::make_unique<Browser>(Scratch.Path());
}

void WebPageTest::TearDown() {
    if (HasFailure() && Tab) {
        std::cerr << "The page's console:\n" << Tab->ConsoleLog();
        for (const std::string& problem : Tab->Problems()) std::cerr << "The page's problem: " << problem << "\n";
        // The page itself may be what broke, so an Evaluate that throws is only reported and the
        // resets below still run.
        try {
            std::cerr << "The page says: " << Tab->Evaluate("document.getElementById('status').textContent + ' / ' + "
                                                            "document.getElementById('notice').textContent").dump() << "\n";
        } catch (const std::exception& e) {
            std::cerr << "The page cannot be read: " << e.what() << "\n";
        }
    }
    Tab.reset();
    Server.reset();
}

void WebPageTest::Open(const std::string& fragment, const std::string& query) {
    // Going straight from #nosuch to #ZSQR would only change the fragment of the loaded document;
    // the blank page in between forces a fresh load.
    Tab->Navigate("about:blank");
    Tab->Navigate(Origin() + "index.html" + (query.empty() ? "" : "?" + query) + (fragment.empty() ? "" : "#" + fragment));
    if (!Tab->WaitFor("fractals.phase !== 'starting'", std::chrono::seconds(30))) {
        throw std::runtime_error("the page did not learn its list of programs");
    }
}

std::string WebPageTest::Phase() { return Tab->Evaluate("fractals.phase").get<std::string>(); }

bool WebPageTest::WaitForPhase(const std::string& phase, std::chrono::milliseconds timeout) {
    // dump() adds the quotes that make the phase a script string literal.
    return Tab->WaitFor("fractals.phase === " + nlohmann::json(phase).dump(), timeout);
}

// Each pixel is packed as red, green, blue with alpha dropped: (255, 128, 0) becomes 0xFF8000, or
// 16744448.
ShownScreen WebPageTest::ReadScreen() {
    // One expression, so that no repaint comes between the count and the pixels.
    const nlohmann::json read = Tab->Evaluate(R"((() => {
        const rotations = fractals.rotations;
        const data = document.getElementById('screen').getContext('2d').getImageData(0, 0, 320, 200).data;
        const pixels = new Array(64000);
        for (let i = 0; i < 64000; ++i) pixels[i] = data[4 * i] << 16 | data[4 * i + 1] << 8 | data[4 * i + 2];
        return { rotations, pixels };
    })())");
    ShownScreen shown;
    shown.Rotations = read.at("rotations").get<std::uint64_t>();
    const auto& pixels = read.at("pixels");
    if (pixels.size() != shown.Pixels.size()) throw std::runtime_error("the canvas is not 320x200");
    for (std::size_t i = 0; i < shown.Pixels.size(); ++i) shown.Pixels[i] = pixels[i].get<std::uint32_t>();
    return shown;
}

// The rate holds until it is set again; 1 restores full speed.
void WebPageTest::SlowDownThePage(double factor) {
    Tab->Call("Emulation.setCPUThrottlingRate", {{"rate", factor}});
}

void WebPageTest::PressLetter() { Tab->PressKey("a", "KeyA", 65, "a"); }
void WebPageTest::PressShift() { Tab->PressKey("Shift", "ShiftLeft", 16); }

void WebPageTest::EmulatePhone(int width, int height) {
    Tab->Call("Emulation.setDeviceMetricsOverride",
              {{"width", width}, {"height", height}, {"deviceScaleFactor", 3}, {"mobile", true}});
    Tab->Call("Emulation.setTouchEmulationEnabled", {{"enabled", true}, {"maxTouchPoints", 5}});
}

// A touchEnd lists the fingers still down, hence the empty array.
void WebPageTest::Tap(double x, double y) {
    const nlohmann::json finger = nlohmann::json::array({{{"x", x}, {"y", y}}});
    Tab->Call("Input.dispatchTouchEvent", {{"type", "touchStart"}, {"touchPoints", finger}});
    Tab->Call("Input.dispatchTouchEvent", {{"type", "touchEnd"}, {"touchPoints", nlohmann::json::array()}});
}

void WebPageTest::Click(double x, double y) {
    for (const char* type : {"mousePressed", "mouseReleased"}) {
        Tab->Call("Input.dispatchMouseEvent",
                  {{"type", type}, {"x", x}, {"y", y}, {"button", "left"}, {"buttons", 1}, {"clickCount", 1}});
    }
}

// Keeps only lines that begin with one of the two prefixes; an empty result means none did.
std::string WebPageTest::ConsoleErrors() {
    std::istringstream log(Tab->ConsoleLog());
    std::string errors;
    for (std::string line; std::getline(log, line);) {
        if (line.starts_with("error:") || line.starts_with("exception:")) errors += line + "\n";
    }
    return errors;
}
