#pragma once
// The signals that end a program in the window, and explore, as closing the
// window does: INT, TERM, HUP and QUIT each only call requestQuit, which
// asks the main loop to end with status 0. Output to a closed pipe is no
// reason to end.

#include <csignal>
#include <initializer_list>

inline void EndOnSignals(void (*requestQuit)(int)) {
    struct sigaction ending {};
    ending.sa_handler = requestQuit;
    sigemptyset(&ending.sa_mask);
    ending.sa_flags = SA_RESTART;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        // A signal ignored from the start (nohup) stays ignored.
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) continue;
        sigaction(signal, &ending, nullptr);
    }
    std::signal(SIGPIPE, SIG_IGN);
}
