/*
 * Each operation here builds an argument list for a standard X tool and runs it as a child process
 * through RunTool, in the environment that names the display. The pointer, key and resize calls
 * share a helper that reduces the run to its exit status, while the window search and the
 * screenshot work on the text or bytes the tool wrote.
 */
#include "tests/window/XTools.h"

#include <sstream>

#include "tests/window/XwdFile.h"

namespace {

bool Xdotool(const Environment& display, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "xdotool");
    return RunTool(arguments, display).Status == 0;
}

}  // namespace

std::vector<WindowId> VisibleWindowsNamed(const Environment& display, const std::string& name) {
    // The name is a regular expression to xdotool; the programs' names are
    // plain lowercase words.
    const ToolResult found = RunTool({"xdotool", "search", "--onlyvisible", "--name", "^" + name + "$"}, display);
    // The exit status is not consulted: a search that fails without output gives an empty list,
    // just like one without a match.
    std::vector<WindowId> windows;
    std::istringstream lines(found.Output);
    WindowId window = 0;
    while (lines >> window) windows.push_back(window);
    return windows;
}

bool MovePointerTo(const Environment& display, int x, int y) {
    return Xdotool(display, {"mousemove", std::to_string(x), std::to_string(y)});
}

bool MovePointerInto(const Environment& display, WindowId window) {
    return Xdotool(display, {"mousemove", "--window", std::to_string(window), "20", "20"});
}

bool TypeKey(const Environment& display, const std::string& keysym) { return Xdotool(display, {"key", keysym}); }

bool MoveAndResize(const Environment& display, WindowId window, int x, int y, int width, int height) {
    const std::string id = std::to_string(window);
    // xdotool runs chained commands in order, so one run moves and then resizes, and one status
    // answers for both.
    return Xdotool(display, {"windowmove", id, std::to_string(x), std::to_string(y), "windowsize", id, std::to_string(width),
                             std::to_string(height)});
}

std::optional<RgbImage> Screenshot(const Environment& display, WindowId window) {
    const ToolResult shot = RunTool({"xwd", "-silent", "-id", std::to_string(window)}, display);
    if (shot.Status != 0) return std::nullopt;
    return ParseXwd(shot.Output);
}
