/*
 * Opens a connection of its own to the display, reads which protocols the window lists, and sends
 * the close message only if WM_DELETE_WINDOW is among them. A window that vanished before the read
 * counts as not offering it.
 */
#include "tests/window/DeleteRequest.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <span>

namespace {

// A window that has just gone away makes the property read fail; that is an
// answer here, not a reason for Xlib to end the test.
int IgnoreError(::Display*, XErrorEvent*) { return 0; }

}  // namespace

DeleteRequestResult SendDeleteRequest(const std::string& display, WindowId window) {
    ::Display* connection = XOpenDisplay(display.c_str());
    if (connection == nullptr) return DeleteRequestResult::CannotConnect;
    // Xlib keeps one error handler for the whole process, so the previous one is put back at the
    // end, after the connection is closed.
    const auto previousHandler = XSetErrorHandler(IgnoreError);
    const Atom protocols = XInternAtom(connection, "WM_PROTOCOLS", False);
    const Atom deleteWindow = XInternAtom(connection, "WM_DELETE_WINDOW", False);

    Atom* offered = nullptr;
    int count = 0;
    bool takesPart = false;
    if (XGetWMProtocols(connection, window, &offered, &count) != 0) {
        for (const Atom atom : std::span(offered, static_cast<std::size_t>(count))) takesPart = takesPart || atom == deleteWindow;
        XFree(offered);
    }
    if (takesPart) {
        XEvent message{};
        message.xclient.type = ClientMessage;
        message.xclient.window = window;
        message.xclient.message_type = protocols;
        message.xclient.format = 32;
        message.xclient.data.l[0] = static_cast<long>(deleteWindow);
        message.xclient.data.l[1] = CurrentTime;
        XSendEvent(connection, window, False, NoEventMask, &message);
        // Waits until the server has handled the message, so an error about a vanished window
        // arrives while IgnoreError is still installed.
        XSync(connection, False);
    }
    XCloseDisplay(connection);
    XSetErrorHandler(previousHandler);
    return takesPart ? DeleteRequestResult::Sent : DeleteRequestResult::NotOffered;
}
