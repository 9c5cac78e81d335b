#pragma once
// The signals that end a program in the window, and explore, as closing the
// window does: INT, TERM, HUP and QUIT each call requestQuit, which asks the
// main loop to end, while that loop reads the request
// (ListenForEndingSignals). One that comes while it does not, as when
// opening the display or a file blocks, and a second one, take their
// default action at once: Ctrl+C always ends the process. Output to a closed
// pipe is no reason to end.

#include <atomic>
#include <csignal>
#include <cstdlib>

namespace ending_signals {
inline void (*RequestQuit)(int) = nullptr;
inline std::atomic<bool> Listening{false};
inline std::atomic<int> Received{0};  // the first signal answered by a request
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free, "the handler uses them");
}  // namespace ending_signals

// Ends the process by the signal, as it would have ended without a handler.
[[noreturn]] inline void EndBySignal(int signal) {
    struct sigaction defaults {};
    defaults.sa_handler = SIG_DFL;
    sigemptyset(&defaults.sa_mask);
    sigaction(signal, &defaults, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
    // A signal whose default is to be ignored: end as a shell would say it.
    std::_Exit(128 + signal);
}

extern "C" inline void OnEndingSignal(int signal) {
    using namespace ending_signals;
    int none = 0;
    if (Listening.load() && Received.compare_exchange_strong(none, signal)) {
        RequestQuit(signal);
        return;
    }
    // Restored and raised here, the signal stays blocked until the handler
    // returns, and then takes its default action.
    struct sigaction defaults {};
    defaults.sa_handler = SIG_DFL;
    sigemptyset(&defaults.sa_mask);
    sigaction(signal, &defaults, nullptr);
    raise(signal);
}

inline void EndOnSignals(void (*requestQuit)(int)) {
    ending_signals::RequestQuit = requestQuit;
    struct sigaction ending {};
    ending.sa_handler = OnEndingSignal;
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

// Whether the main loop reads the request now.
inline void ListenForEndingSignals(bool listening) { ending_signals::Listening.store(listening); }

// The signal that asked the main loop to end, or 0.
inline int EndingSignalReceived() { return ending_signals::Received.load(); }
