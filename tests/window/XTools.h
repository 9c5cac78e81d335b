#pragma once
// What a person does at an X display, done with standard tools: xdotool finds
// windows, moves the pointer, types and resizes; xwd reads a window's pixels
// back. Each takes the environment of a client of the display.

#include <optional>
#include <string>
#include <vector>

#include "tests/window/ChildProcess.h"
#include "tests/window/RgbImage.h"

using WindowId = unsigned long;

// The viewable windows whose title is exactly the name.
std::vector<WindowId> VisibleWindowsNamed(const Environment& display, const std::string& name);

// With no window manager the keyboard focus follows the pointer.
bool MovePointerTo(const Environment& display, int x, int y);
bool MovePointerInto(const Environment& display, WindowId window);

// Presses and releases the key of an X keysym name ("a", "Shift_L").
bool TypeKey(const Environment& display, const std::string& keysym);

bool MoveAndResize(const Environment& display, WindowId window, int x, int y, int width, int height);

// The window's pixels as shown, or nothing when it cannot be read (for
// example because it has just been destroyed).
std::optional<RgbImage> Screenshot(const Environment& display, WindowId window);
