#pragma once
// What the tests read straight from the X server through Xlib: a window
// manager's presence, a window's fullscreen state, and the pointer's cursor
// image (XFixes).

#include <optional>
#include <string>

#include "tests/window/XTools.h"

// Whether a window manager has announced itself on the root window (EWMH's
// _NET_SUPPORTING_WM_CHECK); empty when the display cannot be reached.
std::optional<bool> WindowManagerRunning(const std::string& display);

// Whether _NET_WM_STATE lists _NET_WM_STATE_FULLSCREEN.
std::optional<bool> IsFullscreen(const std::string& display, WindowId window);

// Whether the cursor shown at the pointer has any pixel that is not fully
// transparent.
std::optional<bool> CursorVisible(const std::string& display);
