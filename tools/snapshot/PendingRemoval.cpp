#include "tools/snapshot/PendingRemoval.h"

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <iterator>

namespace {

constexpr int CoveredSignals[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGABRT, SIGUSR1,   SIGUSR2, SIGPIPE,
                                  SIGALRM, SIGTERM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF};

// Read by the handler in whichever thread the signal reaches: the name is
// complete before Pending says so, and Pending is cleared before the name
// changes.
char PendingPath[PATH_MAX];
std::atomic<bool> Pending{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the handler reads it");
struct sigaction PreviousActions[std::size(CoveredSignals)];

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
    for (std::size_t i = 0; i < std::size(CoveredSignals); ++i) {
        sigaction(CoveredSignals[i], nullptr, &PreviousActions[i]);
        if (PreviousActions[i].sa_handler != SIG_IGN) sigaction(CoveredSignals[i], &action, nullptr);
    }
}

void RestoreHandlers() {
    for (std::size_t i = 0; i < std::size(CoveredSignals); ++i) sigaction(CoveredSignals[i], &PreviousActions[i], nullptr);
}

}  // namespace

SignalsHeld::SignalsHeld() {
    sigset_t set;
    sigemptyset(&set);
    for (const int s : CoveredSignals) sigaddset(&set, s);
    pthread_sigmask(SIG_BLOCK, &set, &Previous_);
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
