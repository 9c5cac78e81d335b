/*
 * Fetches copied text through the X selection protocol, over a connection opened for this one
 * request. ClipboardText asks the CLIPBOARD owner to write the text into a property of a small
 * window, then polls for the SelectionNotify reply. PropertyText turns that property into a
 * string, and Connection closes the display on every return.
 */
#include "tests/explore/ClipboardText.h"

#include <X11/Xlib.h>

#include <thread>

namespace {

struct Connection {
    explicit Connection(const std::string& display) : X(XOpenDisplay(display.c_str())) {}
    ~Connection() {
        if (X != nullptr) XCloseDisplay(X);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    ::Display* X;
};

std::optional<std::string> PropertyText(::Display* x, Window window, Atom property) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // The length counts 32-bit units, so 1 << 16 asks for up to 262144 bytes.
    if (XGetWindowProperty(x, window, property, 0, 1 << 16, True, AnyPropertyType, &type, &format, &count, &after, &data) != Success) {
        return std::nullopt;
    }
    std::optional<std::string> text;
    // Only with format 8 is count a number of bytes; data of another format gives no text but is
    // still freed.
    if (data != nullptr && format == 8) text = std::string(reinterpret_cast<const char*>(data), count);
    if (data != nullptr) XFree(data);
    return text;
}

}  // namespace

std::optional<std::string> ClipboardText(const std::string& display, std::chrono::milliseconds timeout) {
    const Connection connection(display);
    ::Display* const x = connection.X;
    if (x == nullptr) return std::nullopt;
    const Atom clipboard = XInternAtom(x, "CLIPBOARD", False);
    if (XGetSelectionOwner(x, clipboard) == None) return std::nullopt;
    const Window asker = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 1, 1, 0, 0, 0);
    const Atom property = XInternAtom(x, "PASTED", False);
    XConvertSelection(x, clipboard, XInternAtom(x, "UTF8_STRING", False), property, asker, CurrentTime);
    XFlush(x);
    std::optional<std::string> text;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // XNextEvent blocks on an empty queue, so XPending guards it to keep the deadline. A zero
    // timeout skips the loop and gives no text.
    for (bool answered = false; !answered && std::chrono::steady_clock::now() < deadline;) {
        while (!answered && XPending(x) > 0) {
            XEvent event;
            XNextEvent(x, &event);
            if (event.type != SelectionNotify || event.xselection.requestor != asker) continue;
            answered = true;
            // None here is the owner's refusal, which ends the wait with text still empty.
            if (event.xselection.property != None) text = PropertyText(x, asker, event.xselection.property);
        }
        if (!answered) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    XDestroyWindow(x, asker);
    return text;
}
