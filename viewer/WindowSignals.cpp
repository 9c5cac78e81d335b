// The signals that end a program in the window. Each only raises the
// quit request, which the program's thread sees at its next key check, so
// that the program ends by its normal sequence with status 0.

#include <csignal>

#include "viewer/WindowProgram.h"
#include "machine/WindowShared.h"

namespace {

extern "C" void RequestQuit(int) { Window.QuitRequested.store(true, std::memory_order_relaxed); }

}  // namespace

void PrepareWindow() {
    struct sigaction ending {};
    ending.sa_handler = RequestQuit;
    sigemptyset(&ending.sa_mask);
    ending.sa_flags = SA_RESTART;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        // A signal ignored from the start (nohup) stays ignored.
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) continue;
        sigaction(signal, &ending, nullptr);
    }
    // Output to a closed pipe is no reason to end.
    std::signal(SIGPIPE, SIG_IGN);
}
