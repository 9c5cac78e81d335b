#include "tools/snapshot/OutputFile.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "tools/snapshot/OutputPath.h"

namespace {

[[noreturn]] void Fail(int error) { throw std::system_error(error, std::generic_category()); }

// A local socket takes a connection rather than an open, of whichever type
// it is bound with: a stream, sequenced packets or datagrams. A name too long for
// the address is reached through a descriptor of the socket file.
int ConnectTo(const std::string& path) {
    int named = -1;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::string name = path;
    if (name.size() >= sizeof address.sun_path) {
        named = open(path.c_str(), O_PATH | O_CLOEXEC);
        if (named < 0) Fail(errno);
        name = "/proc/self/fd/" + std::to_string(named);
    }
    std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
    int error = 0;
    int fd = -1;
    for (const int type : {SOCK_STREAM, SOCK_SEQPACKET, SOCK_DGRAM}) {
        fd = socket(AF_UNIX, type | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            error = errno;
            break;
        }
        if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) break;
        error = errno;
        close(fd);
        fd = -1;
        if (error != EPROTOTYPE) break;
    }
    if (named >= 0) close(named);
    if (fd < 0) Fail(error);
    return fd;
}

int OpenInPlace(const OutputPath& path) {
    if (path.Route == OutputRoute::Socket) return ConnectTo(path.Path);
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
