#include "tools/snapshot/OutputFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "tools/snapshot/OutputPath.h"

namespace {

[[noreturn]] void Fail(int error) { throw std::system_error(error, std::generic_category()); }

int OpenInPlace(const OutputPath& path) {
    if (path.Route == OutputRoute::Descriptor) {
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

OutputFile::OutputFile(const std::string& name, FileReplacement::Temporary preferred) {
    const OutputPath path = ResolveOutputPath(name);
    if (path.Route == OutputRoute::Failed) Fail(path.Error);
    int fd = -1;
    if (path.Route == OutputRoute::Replace) {
        Replacement_ = std::make_unique<FileReplacement>(path.Path, preferred);
        fd = fcntl(Replacement_->Descriptor(), F_DUPFD_CLOEXEC, 0);
        if (fd < 0) Fail(errno);
    } else {
        fd = OpenInPlace(path);
    }
    Stream_ = fdopen(fd, "wb");
    if (Stream_ == nullptr) {
        const int error = errno;
        close(fd);
        Fail(error);
    }
}

OutputFile::~OutputFile() {
    if (Stream_ != nullptr) std::fclose(Stream_);
}

void OutputFile::Finish() {
    errno = 0;
    int error = 0;
    if (std::fflush(Stream_) != 0 || std::ferror(Stream_) != 0) error = errno != 0 ? errno : EIO;
    if (std::fclose(Stream_) != 0 && error == 0) error = errno;
    Stream_ = nullptr;
    if (error != 0) Fail(error);
    if (Replacement_ != nullptr) Replacement_->Commit();
}
