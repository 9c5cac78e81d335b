/*
 * Makes a file appear under its target name only once it is complete. The constructor creates the
 * temporary and installs signal handlers, the caller writes to Stream, and Commit flushes, syncs
 * and renames; Discard undoes an unfinished run. The handler cannot reach the object, so the
 * temporary's name and a flag live in globals, changed only while the handled signals are blocked.
 */
#include "tools/snapshot/AtomicOutput.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace {

constexpr int HandledSignals[] = {SIGINT, SIGTERM, SIGHUP};

// What the signal handler removes; written only while the signals are blocked
// in the one thread that runs then.
char PendingTemporary[4096];
volatile std::sig_atomic_t HavePendingTemporary = 0;
struct sigaction PreviousActions[std::size(HandledSignals)];

// Only unlink and raise are called, both allowed in a signal handler.
extern "C" void RemoveTemporaryAndDie(int signal) {
    if (HavePendingTemporary != 0) unlink(PendingTemporary);
    // The default action, restored on entry (SA_RESETHAND), ends the process
    // once the handler returns and the signal is unblocked.
    raise(signal);
}

sigset_t BlockHandledSignals() {
    sigset_t set;
    sigset_t previous;
    sigemptyset(&set);
    for (const int s : HandledSignals) sigaddset(&set, s);
    pthread_sigmask(SIG_BLOCK, &set, &previous);
    return previous;
}

void RestoreSignalMask(const sigset_t& previous) { pthread_sigmask(SIG_SETMASK, &previous, nullptr); }

// A signal ignored from the start (as nohup ignores SIGHUP) stays ignored.
void InstallHandlers() {
    struct sigaction action {};
    action.sa_handler = RemoveTemporaryAndDie;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < std::size(HandledSignals); ++i) {
        sigaction(HandledSignals[i], nullptr, &PreviousActions[i]);
        if (PreviousActions[i].sa_handler != SIG_IGN) sigaction(HandledSignals[i], &action, nullptr);
    }
}

void RestoreHandlers() {
    for (std::size_t i = 0; i < std::size(HandledSignals); ++i) sigaction(HandledSignals[i], &PreviousActions[i], nullptr);
}

[[noreturn]] void Fail(const std::string& target, int error) {
    throw std::runtime_error("cannot write " + target + ": " + std::strerror(error));
}

// New files get the permissions the umask allows, as with any other tool;
// mkstemp makes them private.
mode_t PermissionsForNewFiles() {
    const mode_t mask = umask(0);
    umask(mask);
    // A umask of 022 gives 0666 & ~022 = 0644.
    return static_cast<mode_t>(0666 & ~mask);
}

}  // namespace

AtomicOutput::AtomicOutput(std::string target) : Target_(std::move(target)) {
    namespace fs = std::filesystem;
    std::error_code ignored;
    if (fs::is_directory(Target_, ignored)) Fail(Target_, EISDIR);
    const fs::path path(Target_);
    // In the target's own directory, as rename cannot cross file systems: out.png gets
    // .out.png.snapshot-XXXXXX.
    const fs::path temporary = path.parent_path() / ("." + path.filename().string() + ".snapshot-XXXXXX");
    if (temporary.native().size() >= sizeof PendingTemporary) Fail(Target_, ENAMETOOLONG);

    // Blocked until the handlers are in place, or a signal just after mkstemp would leave the
    // temporary behind.
    const sigset_t previous = BlockHandledSignals();
    std::strcpy(PendingTemporary, temporary.c_str());
    const int fd = mkstemp(PendingTemporary);
    const int error = errno;
    if (fd >= 0) {
        HavePendingTemporary = 1;
        InstallHandlers();
    }
    RestoreSignalMask(previous);
    if (fd < 0) Fail(Target_, error);

    Temporary_ = PendingTemporary;
    fchmod(fd, PermissionsForNewFiles());
    Stream_ = fdopen(fd, "wb");
    if (Stream_ == nullptr) {
        const int openError = errno;
        // Discard closes only a stream, and there is none yet; it is called by hand because a
        // throwing constructor runs no destructor.
        close(fd);
        Discard();
        Fail(Target_, openError);
    }
}

AtomicOutput::~AtomicOutput() { Discard(); }

void AtomicOutput::Discard() {
    // An empty name means committed or already discarded, so a second call does nothing.
    if (Temporary_.empty()) return;
    if (Stream_ != nullptr) std::fclose(Stream_);
    Stream_ = nullptr;
    const sigset_t previous = BlockHandledSignals();
    unlink(Temporary_.c_str());
    HavePendingTemporary = 0;
    RestoreHandlers();
    RestoreSignalMask(previous);
    Temporary_.clear();
}

void AtomicOutput::Commit() {
    int error = 0;
    errno = 0;
    // ferror also catches a write that failed earlier, whose errno may be gone; EIO then stands
    // in.
    if (std::fflush(Stream_) != 0 || std::ferror(Stream_) != 0) error = errno != 0 ? errno : EIO;
    // Synced before the rename, so that a crash cannot leave the target's name on unwritten data.
    if (error == 0 && fsync(fileno(Stream_)) != 0) error = errno;
    // fclose ends the stream even when it fails, so Stream_ is cleared either way and Discard does
    // not close it again.
    if (std::fclose(Stream_) != 0 && error == 0) error = errno;
    Stream_ = nullptr;
    if (error != 0) {
        Discard();
        Fail(Target_, error);
    }

    // For the handler the rename and the clearing of the flag are one step, so it never acts on a
    // name already gone.
    const sigset_t previous = BlockHandledSignals();
    const bool renamed = std::rename(Temporary_.c_str(), Target_.c_str()) == 0;
    error = errno;
    if (renamed) {
        HavePendingTemporary = 0;
        RestoreHandlers();
        Temporary_.clear();
    }
    RestoreSignalMask(previous);
    if (!renamed) {
        Discard();
        Fail(Target_, error);
    }
}
