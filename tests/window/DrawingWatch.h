#pragma once
// Watching a program's drawing in its window while it runs in short slices:
// whether an ending that came during the drawing ended it, judged by the rows
// the window shows afterwards rather than by any clock.

#include <sys/types.h>

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "tests/support/HeadlessRun.h"
#include "tests/window/ChildProcess.h"
#include "tests/window/RgbImage.h"
#include "tests/window/XTools.h"

// Holds a program's drawing back while its window opens and shows its
// first frames: every thread of the program on one processor, all but its
// main thread (the window's: events and presenting) at the lowest priority,
// and while Busy a thread of the test's spinning on that processor at the
// normal one. Then the window's thread runs whenever it has work, and the
// drawing gets almost nothing even while the window waits on the X server:
// the picture is caught in its first rows however loaded the machine is.
// Once Busy ends, the drawing runs whenever the window's thread has no work,
// so an ending is read before the drawing can go on by more than a few
// pixels.
class DrawingHeldBack {
public:
    DrawingHeldBack();
    ~DrawingHeldBack();
    DrawingHeldBack(const DrawingHeldBack&) = delete;
    DrawingHeldBack& operator=(const DrawingHeldBack&) = delete;

    // Places the program's threads; threads started later need another call.
    void Place(pid_t program) const;
    // Stops the spinning thread.
    void EndBusy();

private:
    int Processor = 0;
    std::atomic<bool> Busy{true};
    std::thread Spinner;
};

// The number of pixels of the picture a screenshot shows drawn, if it shows
// the picture being drawn at all.
using DrawnPixels = std::function<std::optional<int>(const RgbImage&)>;

// Runs the stopped program on in slices of 2 ms until taken() says it has
// taken the ending sent (a loaded display may hand it over late), and leaves
// it stopped. The rows its window shows drawn then, at least fromRow.
int RowsShownOnceTaken(const Environment& desktop, ChildProcess& program, WindowId window, const DrawnPixels& drawnSoFar,
                       int fromRow, const std::function<bool()>& taken);

// Runs the stopped program on in slices of 2 ms, looking at its window (of
// the program's name) after each, until the window closes; leaves the
// program running. The most rows the window showed drawn meanwhile, at least
// fromRow; empty when it did not close within a minute.
std::optional<int> MostRowsShownUntilClosed(const Environment& desktop, ChildProcess& program, const std::string& name,
                                            WindowId window, const DrawnPixels& drawnSoFar, int fromRow);

// The map steps the picture's rows first to end - 1 take, the sum of their
// colours: what drawing them costs, whatever the machine.
long StepsInRows(const Picture& picture, int first, int end);
