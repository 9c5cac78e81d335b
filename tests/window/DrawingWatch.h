#pragma once
// Watching a program's drawing in its window while it runs in short slices:
// whether an ending that came during the drawing ended it, judged by the rows
// the window shows afterwards rather than by any clock.

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>

#include "tests/window/ChildProcess.h"
#include "tests/window/RgbImage.h"
#include "tests/window/XTools.h"

// Puts every thread of the program on the processor the caller runs on, and
// all but its main thread (the window's: events and presenting) at the
// lowest priority. Then the window's thread runs whenever it has work and the
// drawing only when it has none: the picture is caught in its first rows, and
// an ending is read before the drawing can go on by more than a few pixels,
// however loaded the machine is. Threads started later need another call.
void PutDrawingBehindWindow(pid_t program);

// The number of pixels of the picture a screenshot shows drawn, if it shows
// the picture being drawn at all.
using DrawnPixels = std::function<std::optional<int>(const RgbImage&)>;

// Runs the stopped program on in slices of 2 ms, looking at its window (of
// the program's name) after each, until the window closes; leaves the
// program running. The most rows the window showed drawn meanwhile, at least
// fromRow; empty when it did not close within a minute.
std::optional<int> MostRowsShownUntilClosed(const Environment& desktop, ChildProcess& program, const std::string& name,
                                            WindowId window, const DrawnPixels& drawnSoFar, int fromRow);
