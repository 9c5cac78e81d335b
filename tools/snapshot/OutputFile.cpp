#include "tools/snapshot/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <string>
#include <system_error>

#include "tools/snapshot/OutputPath.h"

namespace {

[[noreturn]] void Fail(int error) { throw std::system_error(error, std::generic_category()); }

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

// In a sticky directory (mode 1777, as /tmp) only the file's owner, the
// directory's or a privileged process may replace a file: refused here,
// before the drawing, rather than by the rename at the end.
void CheckReplaceable(const std::string& directory, const struct stat& target) {
    struct stat status {};
    const uid_t me = geteuid();
    if (stat(directory.c_str(), &status) != 0 || (status.st_mode & S_ISVTX) == 0) return;
    if (me == 0 || target.st_uid == me || status.st_uid == me) return;
    throw std::runtime_error("it is another user's file in a sticky directory, where only its owner may replace it");
}

// A local socket refuses the open (ENXIO), which is the one-line error it
// gets.
int OpenInPlace(const OutputPath& path) {
    if (path.Route == OutputRoute::Descriptor) {
        const int flags = fcntl(path.Descriptor, F_GETFL);
        if (flags < 0) Fail(errno);
        if ((flags & O_ACCMODE) == O_RDONLY) {
            throw std::runtime_error("descriptor " + std::to_string(path.Descriptor) + " is open for reading only");
        }
        const int fd = fcntl(path.Descriptor, F_DUPFD_CLOEXEC, 0);
        if (fd < 0) Fail(errno);
        return fd;
    }
    // O_TRUNC matters only for a regular file reached through /proc/PID/fd,
    // which is then overwritten as a shell's > would.
    const int fd = open(path.Path.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) Fail(errno);
    return fd;
}

}  // namespace

OutputFile::OutputFile(const std::string& name, AtomicFile::Temporary preferred) {
    const OutputPath path = ResolveOutputPath(name);
    if (path.Route == OutputRoute::Failed) Fail(path.Error);
    if (path.Route == OutputRoute::Replace) {
        struct stat old {};
        const bool replacing = WritableTarget(path.Path, old);
        if (replacing) CheckReplaceable(DirectoryOf(path.Path), old);
        Replacement_.emplace(DirectoryOf(path.Path), replacing ? &old : nullptr, preferred);
        Target_ = path.Path;
        return;
    }
    const int fd = OpenInPlace(path);
    InPlace_ = fdopen(fd, "wb");
    if (InPlace_ == nullptr) {
        const int error = errno;
        close(fd);
        Fail(error);
    }
}

OutputFile::~OutputFile() {
    if (InPlace_ != nullptr) std::fclose(InPlace_);
}

void OutputFile::Finish() {
    if (Replacement_) {
        Replacement_->Replace(Target_);
        return;
    }
    errno = 0;
    int error = 0;
    if (std::fflush(InPlace_) != 0 || std::ferror(InPlace_) != 0) error = errno != 0 ? errno : EIO;
    if (std::fclose(InPlace_) != 0 && error == 0) error = errno;
    InPlace_ = nullptr;
    if (error != 0) Fail(error);
}
