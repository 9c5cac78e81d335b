#include "tools/image/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <iterator>
#include <string_view>
#include <system_error>

#include "tools/image/TemporaryFileCalls.h"

namespace {

[[noreturn]] void Fail(int error) { throw std::system_error(error, std::generic_category()); }

// Without O_TMPFILE in the kernel (EISDIR, EINVAL) or the file system
// (EOPNOTSUPP) a named temporary has to do.
bool NoUnnamedFiles(int error) { return error == EOPNOTSUPP || error == EISDIR || error == EINVAL; }

// Short whatever the final name's length, so that a name of 255 bytes
// still leaves room for it.
constexpr std::string_view TemporaryPrefix = ".partial-";

std::string TemporaryName(const std::string& directory, int attempt) {
    return directory + "/" + std::string(TemporaryPrefix) + std::to_string(getpid()) + "-" + std::to_string(attempt);
}

// The process that made a temporary of this name (".partial-PID-N"), or 0
// for any other name.
pid_t TemporaryMaker(std::string_view name) {
    if (!name.starts_with(TemporaryPrefix)) return 0;
    name.remove_prefix(TemporaryPrefix.size());
    const auto number = [](std::string_view digits, auto& value) {
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        return !digits.empty() && digits.front() >= '1' && digits.front() <= '9' && error == std::errc{} &&
               end == digits.data() + digits.size();
    };
    const std::size_t dash = name.find('-');
    pid_t pid = 0;
    unsigned long attempt = 0;
    if (dash == std::string_view::npos || !number(name.substr(0, dash), pid)) return 0;
    const std::string_view tail = name.substr(dash + 1);
    if (tail != "0" && !number(tail, attempt)) return 0;
    return pid;
}

// The hidden temporaries left in the directory by processes that no longer
// run: ended by SIGKILL, a crash or a signal nothing catches while writing,
// or killed between naming a whole new file and its rename. Only this
// file's own names, only regular files, and only where no process of that
// number runs.
void RemoveAbandonedTemporaries(const std::string& directory) {
    DIR* entries = opendir(directory.c_str());
    if (entries == nullptr) return;
    const pid_t me = getpid();
    while (const dirent* entry = readdir(entries)) {
        const pid_t maker = TemporaryMaker(entry->d_name);
        if (maker <= 0 || maker == me || kill(maker, 0) == 0 || errno != ESRCH) continue;
        struct stat status {};
        if (fstatat(dirfd(entries), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(status.st_mode)) continue;
        unlinkat(dirfd(entries), entry->d_name, 0);
    }
    closedir(entries);
}

// A file system without hard links (vfat, exFAT) refuses link itself.
bool NoHardLinks(int error) {
    return error == EPERM || error == EOPNOTSUPP || error == ENOTSUP || error == EXDEV || error == EMLINK || error == ENOSYS;
}

// 0, or the system's reason the bytes of from could not all be copied.
int CopyBytes(int from, int to) {
    char buffer[1 << 16];
    for (off_t at = 0;;) {
        const ssize_t got = pread(from, buffer, sizeof buffer, at);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errno;
        if (got == 0) return 0;
        for (ssize_t put = 0; put < got;) {
            const ssize_t wrote = write(to, buffer + put, static_cast<std::size_t>(got - put));
            if (wrote < 0 && errno == EINTR) continue;
            if (wrote < 0) return errno;
            put += wrote;
        }
        at += got;
    }
}

mode_t Umask() {
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

// The named temporary that SIGINT, SIGTERM, SIGHUP (the terminal closed) or
// SIGQUIT removes before the signal takes its course. Read by the handler in whichever thread the signal reaches:
// the name is complete before Pending says so, and Pending is cleared
// before the name changes.
constexpr int InterruptSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
char PendingPath[PATH_MAX];
std::atomic<bool> Pending{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the handler reads it");
struct sigaction PreviousActions[std::size(InterruptSignals)];

void RestoreActions() {
    for (std::size_t i = 0; i < std::size(InterruptSignals); ++i) sigaction(InterruptSignals[i], &PreviousActions[i], nullptr);
}

extern "C" void RemovePendingAndResignal(int signal) {
    if (Pending.load()) unlink(PendingPath);
    // Blocked until the handler returns, the signal then meets the action
    // it would have met without the removal.
    RestoreActions();
    raise(signal);
}

// Records path before the file is made, so that no moment has the file
// without the record. A signal ignored from the start stays ignored.
void RemoveOnInterrupt(const std::string& path) {
    if (path.size() >= sizeof PendingPath) Fail(ENAMETOOLONG);
    std::memcpy(PendingPath, path.c_str(), path.size() + 1);
    Pending.store(true);
    struct sigaction action {};
    action.sa_handler = RemovePendingAndResignal;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < std::size(InterruptSignals); ++i) {
        sigaction(InterruptSignals[i], nullptr, &PreviousActions[i]);
        if (PreviousActions[i].sa_handler != SIG_IGN) sigaction(InterruptSignals[i], &action, nullptr);
    }
}

// Once the file is gone or has its final name.
void ForgetRemoval() {
    if (!Pending.load()) return;
    Pending.store(false);
    RestoreActions();
}

// Every signal that can be blocked, held in this thread until destroyed.
class SignalsHeld {
public:
    SignalsHeld() {
        sigset_t all;
        sigfillset(&all);
        pthread_sigmask(SIG_BLOCK, &all, &Previous_);
    }
    ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &Previous_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t Previous_;
};

// Gives the file the owner and group of like; where the process may not give
// a file away, the group alone where it can, and otherwise leaves both as
// they are, which is no error.
void KeepOwner(int fd, const struct stat& like) {
    if (fchown(fd, like.st_uid, like.st_gid) == 0) return;
    [[maybe_unused]] const int groupOnly = fchown(fd, static_cast<uid_t>(-1), like.st_gid);
}

}  // namespace

AtomicFile::AtomicFile(const std::string& directory, const struct stat* like, Temporary preferred) : Directory_(directory) {
    RemoveAbandonedTemporaries(directory);
    try {
        // A new unnamed file gets its bits as any new file does, from the
        // umask or the directory's default ACL; the others get theirs below.
        if (preferred == Temporary::Unnamed) {
            Fd_ = OpenUnnamedFile(directory, like != nullptr ? 0600 : 0666);
            if (Fd_ < 0 && !NoUnnamedFiles(errno)) Fail(errno);
        }
        const bool modeSet = Fd_ >= 0 && like == nullptr;
        for (int attempt = 0; Fd_ < 0; ++attempt) {
            const std::string name = TemporaryName(directory, attempt);
            RemoveOnInterrupt(name);
            Named_ = name;
            Fd_ = open(name.c_str(), O_CREAT | O_EXCL | O_RDWR | O_NOCTTY | O_CLOEXEC, 0600);
            if (Fd_ >= 0) break;
            const int error = errno;
            Named_.clear();
            ForgetRemoval();
            if (error != EEXIST) Fail(error);
        }

        // The owner first: changing it clears the set-user-ID and set-group-ID
        // bits that the mode then restores. Where the process may not give the
        // file away it keeps the process's owner, and the group where it can.
        if (like != nullptr) KeepOwner(Fd_, *like);
        const mode_t mode = like != nullptr ? (like->st_mode & 07777) : (0666 & ~Umask());
        if (!modeSet && fchmod(Fd_, mode) != 0) Fail(errno);
        Stream_ = fdopen(Fd_, "wb");
        if (Stream_ == nullptr) Fail(errno);
    } catch (...) {
        Discard();
        throw;
    }
}

AtomicFile::~AtomicFile() { Discard(); }

void AtomicFile::Discard() {
    if (Stream_ != nullptr) {
        std::fclose(Stream_);
    } else if (Fd_ >= 0) {
        close(Fd_);
    }
    Stream_ = nullptr;
    Fd_ = -1;
    if (Named_.empty()) return;
    unlink(Named_.c_str());
    Named_.clear();
    ForgetRemoval();
}

void AtomicFile::WriteOut() {
    if (WrittenOut_) return;
    errno = 0;
    if (std::fflush(Stream_) != 0 || std::ferror(Stream_) != 0) Fail(errno != 0 ? errno : EIO);
    if (fsync(Fd_) != 0) Fail(errno);
    WrittenOut_ = true;
}

bool AtomicFile::LinkIfFree(const std::string& name) {
    const int linked = Named_.empty() ? LinkUnnamedFile(Fd_, name) : link(Named_.c_str(), name.c_str());
    if (linked == 0) return true;
    if (errno == EEXIST) return false;
    if (!NoHardLinks(errno)) Fail(errno);
    if (!Named_.empty()) {
        if (RenameIfFree(Named_, name) == 0) {
            Named_.clear();
            ForgetRemoval();
            return true;
        }
        if (errno == EEXIST) return false;
        if (errno != EINVAL && errno != ENOSYS && !NoHardLinks(errno)) Fail(errno);
    }
    return CopyIfFree(name);
}

bool AtomicFile::CopyIfFree(const std::string& name) {
    struct stat status {};
    if (fstat(Fd_, &status) != 0) Fail(errno);
    const mode_t mode = status.st_mode & 07777;
    // No signal that can be blocked leaves a part of the copy under the name.
    const SignalsHeld held;
    const int copy = open(name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_NOCTTY | O_CLOEXEC, 0600);
    if (copy < 0) {
        if (errno == EEXIST) return false;
        Fail(errno);
    }
    KeepOwner(copy, status);
    int error = fchmod(copy, mode) != 0 ? errno : 0;
    if (error == 0) error = CopyBytes(Fd_, copy);
    if (error == 0 && fsync(copy) != 0) error = errno;
    if (close(copy) != 0 && error == 0) error = errno;
    if (error != 0) {
        unlink(name.c_str());
        Fail(error);
    }
    return true;
}

void AtomicFile::Replace(const std::string& target) {
    WriteOut();
    // From the naming of an unnamed temporary to the rename, so that no
    // signal that can be blocked leaves the name behind.
    const SignalsHeld held;
    for (int attempt = 0; Named_.empty(); ++attempt) {
        const std::string hidden = TemporaryName(Directory_, attempt);
        if (LinkIfFree(hidden)) Named_ = hidden;
    }
    if (std::rename(Named_.c_str(), target.c_str()) != 0) {
        const int error = errno;
        Discard();
        Fail(error);
    }
    Named_.clear();
    ForgetRemoval();
}

bool AtomicFile::PlaceIfFree(const std::string& name) {
    WriteOut();
    if (!LinkIfFree(name)) return false;
    if (!Named_.empty()) {
        unlink(Named_.c_str());
        Named_.clear();
        ForgetRemoval();
    }
    return true;
}
