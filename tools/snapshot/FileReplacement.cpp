#include "tools/snapshot/FileReplacement.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "tools/snapshot/OutputPath.h"
#include "tools/snapshot/PendingRemoval.h"

namespace {

[[noreturn]] void Fail(int error) { throw std::system_error(error, std::generic_category()); }

// Short whatever the target's length, so that a target name of 255 bytes
// still leaves room for it.
constexpr char TemporaryStem[] = "/.snapshot-";

std::string RandomTemporaryName(const std::string& directory) {
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::array<unsigned char, 8> random{};
    if (getrandom(random.data(), random.size(), 0) != static_cast<ssize_t>(random.size())) {
        for (auto& r : random) r = static_cast<unsigned char>(std::rand());
    }
    std::string name = directory + TemporaryStem;
    for (const unsigned char r : random) name += Letters[r % (sizeof Letters - 1)];
    return name;
}

mode_t Umask() {
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

// Without O_TMPFILE in the kernel (EISDIR, EINVAL) or the file system
// (EOPNOTSUPP) a named temporary has to do.
bool NoUnnamedFiles(int error) { return error == EOPNOTSUPP || error == EISDIR || error == EINVAL; }

// The existing target's status, after checking the process may write it;
// false when there is no target yet.
bool WritableTarget(const std::string& target, struct stat& status) {
    const int fd = open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return false;
        Fail(errno);
    }
    const bool known = fstat(fd, &status) == 0;
    const int error = errno;
    close(fd);
    if (!known) Fail(error);
    // Made something else since it was found to be a regular file.
    if (!S_ISREG(status.st_mode)) Fail(EEXIST);
    return true;
}

// Gives the unnamed file fd a fresh name in directory; returns the name.
std::string LinkUnnamed(int fd, const std::string& directory) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (;;) {
        std::string name = RandomTemporaryName(directory);
        int linked = linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW);
        // Without /proc, AT_EMPTY_PATH does the same where the process may
        // use it (it needs CAP_DAC_READ_SEARCH).
        if (linked != 0 && errno == ENOENT) linked = linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH);
        if (linked == 0) return name;
        if (errno != EEXIST) Fail(errno);
    }
}

}  // namespace

FileReplacement::FileReplacement(std::string target, Temporary preferred)
    : Target_(std::move(target)), Directory_(DirectoryOf(Target_)) {
    struct stat old {};
    const bool replacing = WritableTarget(Target_, old);

    // A new unnamed file gets its mode as any new file does, from the umask
    // or the directory's default ACL; the others get theirs below.
    bool modeSet = false;
    if (preferred == Temporary::Unnamed) {
        Fd_ = open(Directory_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, replacing ? 0600 : 0666);
        if (Fd_ < 0 && !NoUnnamedFiles(errno)) Fail(errno);
        modeSet = Fd_ >= 0 && !replacing;
    }
    if (Fd_ < 0) {
        const SignalsHeld held;
        std::string pattern = Directory_ + TemporaryStem + "XXXXXX";
        Fd_ = mkostemp(pattern.data(), O_CLOEXEC);
        if (Fd_ < 0) Fail(errno);
        Named_ = pattern;
        if (!RemoveOnSignal(Named_)) {
            Discard();
            Fail(ENAMETOOLONG);
        }
    }

    // The owner first: changing it clears the set-user-ID and set-group-ID
    // bits that the mode then restores. Where the process may not give the
    // file away it keeps the process's owner, and the group where it can.
    if (replacing && fchown(Fd_, old.st_uid, old.st_gid) != 0) (void)fchown(Fd_, static_cast<uid_t>(-1), old.st_gid);
    const mode_t mode = replacing ? (old.st_mode & 07777) : (0666 & ~Umask());
    if (!modeSet && fchmod(Fd_, mode) != 0) {
        const int error = errno;
        Discard();
        Fail(error);
    }
}

FileReplacement::~FileReplacement() { Discard(); }

void FileReplacement::Discard() {
    if (Fd_ >= 0) close(Fd_);
    Fd_ = -1;
    if (Named_.empty()) return;
    const SignalsHeld held;
    unlink(Named_.c_str());
    ForgetRemovalOnSignal();
    Named_.clear();
}

void FileReplacement::Commit() {
    if (fsync(Fd_) != 0) {
        const int error = errno;
        Discard();
        Fail(error);
    }
    // Held from the naming of an unnamed temporary to the rename, so that no
    // catchable signal can end the process in between.
    const SignalsHeld held;
    if (Named_.empty()) {
        try {
            Named_ = LinkUnnamed(Fd_, Directory_);
        } catch (...) {
            Discard();
            throw;
        }
    }
    if (std::rename(Named_.c_str(), Target_.c_str()) != 0) {
        const int error = errno;
        Discard();
        Fail(error);
    }
    ForgetRemovalOnSignal();
    Named_.clear();
    close(Fd_);
    Fd_ = -1;
}
