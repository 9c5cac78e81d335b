/*
 * Answers questions about an X server's state, each call over a connection of its own that is
 * closed on return. No value means the question could not be asked, as when the display does not
 * open, and is kept apart from a plain false. Window properties are read through one shared
 * helper.
 */
#include "tests/window/XState.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <algorithm>
#include <memory>
#include <vector>
#include <span>

namespace {

// A window that has just gone away makes a read fail; that is an answer here,
// not a reason for Xlib to end the test.
int IgnoreError(::Display*, XErrorEvent*) { return 0; }

// Xlib's error handler belongs to the whole process, so the earlier one is put back at the end,
// after the close, which can itself still deliver errors. X is null when the display did not open,
// and callers check it before use.
struct Connection {
    explicit Connection(const std::string& display) : X(XOpenDisplay(display.c_str())) { Previous = XSetErrorHandler(IgnoreError); }
    ~Connection() {
        if (X != nullptr) XCloseDisplay(X);
        XSetErrorHandler(Previous);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    ::Display* X;
    int (*Previous)(::Display*, XErrorEvent*) = nullptr;
};

// The atoms of a window's ATOM-typed property; empty when it has none.
std::optional<std::vector<Atom>> AtomProperty(::Display* x, Window window, const char* name, Atom type) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // A missing property still returns Success, but with the type None, which the type comparison
    // catches. The length 64 counts 32-bit units, so at most 64 entries are read.
    if (XGetWindowProperty(x, window, XInternAtom(x, name, False), 0, 64, False, type, &actualType, &format, &count, &after, &data) !=
            Success ||
        actualType != type || format != 32) {
        if (data != nullptr) XFree(data);
        return std::nullopt;
    }
    // Xlib hands over items of format 32 as longs, even where a long has 64 bits. They are copied
    // before the buffer is freed.
    const std::span<const long> values(reinterpret_cast<const long*>(data), count);
    std::vector<Atom> atoms(values.begin(), values.end());
    XFree(data);
    return atoms;
}

}  // namespace

std::optional<bool> WindowManagerRunning(const std::string& display) {
    Connection connection(display);
    if (connection.X == nullptr) return std::nullopt;
    // Window ids come as items of format 32 just as atoms do, so the same helper reads them.
    const auto check = AtomProperty(connection.X, DefaultRootWindow(connection.X), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    return check.has_value() && !check->empty();
}

std::optional<bool> IsFullscreen(const std::string& display, WindowId window) {
    Connection connection(display);
    if (connection.X == nullptr) return std::nullopt;
    const Atom fullscreen = XInternAtom(connection.X, "_NET_WM_STATE_FULLSCREEN", False);
    const auto state = AtomProperty(connection.X, window, "_NET_WM_STATE", XA_ATOM);
    // A window without the property, or one already gone, counts as not fullscreen.
    if (!state) return false;
    return std::find(state->begin(), state->end(), fullscreen) != state->end();
}

std::optional<bool> CursorVisible(const std::string& display) {
    Connection connection(display);
    if (connection.X == nullptr) return std::nullopt;
    int eventBase = 0;
    int errorBase = 0;
    if (!XFixesQueryExtension(connection.X, &eventBase, &errorBase)) return std::nullopt;
    XFixesCursorImage* image = XFixesGetCursorImage(connection.X);
    if (image == nullptr) return std::nullopt;
    // Each pixel is ARGB in an unsigned long.
    const std::span<const unsigned long> pixels(image->pixels, static_cast<std::size_t>(image->width) * image->height);
    // The top byte of the 32 is alpha: 0xFF000000 gives 255 and is visible, 0x00FFFFFF gives 0.
    // One pixel that is not fully transparent is enough.
    const bool visible = std::any_of(pixels.begin(), pixels.end(), [](unsigned long pixel) { return (pixel >> 24 & 0xFF) != 0; });
    XFree(image);
    return visible;
}
