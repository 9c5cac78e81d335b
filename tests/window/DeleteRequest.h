#pragma once
// The request a window manager sends when its close button is clicked: a
// WM_PROTOCOLS client message carrying WM_DELETE_WINDOW. There is no window
// manager in the test's server, and `xdotool windowclose` destroys the window
// instead, so the test sends the message itself.

#include <string>

#include "tests/window/XTools.h"

enum class DeleteRequestResult {
    Sent,
    NotOffered,       // the window does not take part in the protocol
    CannotConnect,
};

// Sends the request, as a window manager would, only when the window lists
// WM_DELETE_WINDOW among its WM_PROTOCOLS.
DeleteRequestResult SendDeleteRequest(const std::string& display, WindowId window);
