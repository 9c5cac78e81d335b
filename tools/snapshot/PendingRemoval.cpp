#include "tools/snapshot/PendingRemoval.h"

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

namespace {

// Every signal whose default action ends the process, but SIGKILL, which
// cannot be caught: the standard ones, the faults (sent by kill they end the
// process as any other), and the real-time signals the C library leaves to
// programs.
constexpr int StandardSignals[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT,   SIGBUS,  SIGFPE,
                                   SIGUSR1, SIGSEGV, SIGUSR2, SIGPIPE, SIGALRM, SIGTERM,   SIGSTKFLT, SIGXCPU,
                                   SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,  SIGPWR,  SIGSYS};

sigset_t CoveredSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (const int s : StandardSignals) sigaddset(&set, s);
    for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) sigaddset(&set, s);
    return set;
}

// Read by the handler in whichever thread the signal reaches: the name is
// complete before Pending says so, and Pending is cleared before the name
// changes.
char PendingPath[PATH_MAX];
std::atomic<bool> Pending{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the handler reads it");
struct sigaction PreviousActions[NSIG];

extern "C" void RemoveAndDie(int signal) {
    if (Pending.load()) unlink(PendingPath);
    // The default action, restored on entry (SA_RESETHAND), ends the process
    // once the handler returns and unblocks the signal.
    raise(signal);
}

void InstallHandlers() {
    struct sigaction action {};
    action.sa_handler = RemoveAndDie;
    action.sa_flags = SA_RESETHAND;
    sigfillset(&action.sa_mask);
    const sigset_t covered = CoveredSignals();
    for (int s = 1; s < NSIG; ++s) {
        if (sigismember(&covered, s) != 1) continue;
        sigaction(s, nullptr, &PreviousActions[s]);
        if (PreviousActions[s].sa_handler != SIG_IGN) sigaction(s, &action, nullptr);
    }
}

void RestoreHandlers() {
    const sigset_t covered = CoveredSignals();
    for (int s = 1; s < NSIG; ++s) {
        if (sigismember(&covered, s) == 1) sigaction(s, &PreviousActions[s], nullptr);
    }
}

}  // namespace

SignalsHeld::SignalsHeld() {
    const sigset_t covered = CoveredSignals();
    pthread_sigmask(SIG_BLOCK, &covered, &Previous_);
}

SignalsHeld::~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &Previous_, nullptr); }

bool RemoveOnSignal(const std::string& path) {
    if (path.size() >= sizeof PendingPath) return false;
    std::memcpy(PendingPath, path.c_str(), path.size() + 1);
    Pending.store(true);
    InstallHandlers();
    return true;
}

void ForgetRemovalOnSignal() {
    if (!Pending.load()) return;
    Pending.store(false);
    RestoreHandlers();
}
