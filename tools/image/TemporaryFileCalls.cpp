/*
 * Wraps the Linux calls for a temporary that starts without a name and takes one late, with stubs
 * elsewhere that set errno and return -1, so that a caller can choose its fallback by errno alone.
 */
#include "tools/image/TemporaryFileCalls.h"

#include <cerrno>

#if defined(__linux__)
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

int OpenUnnamedFile(const std::string& directory, mode_t mode) {
    return open(directory.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
}

int LinkUnnamedFile(int fd, const std::string& name) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    // Following the /proc link leads to the open file itself, which is how a file without a name
    // gets one.
    int linked = linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW);
    // Without /proc, AT_EMPTY_PATH does the same where the process may use
    // it.
    if (linked != 0 && errno == ENOENT) linked = linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH);
    return linked;
}

int RenameIfFree(const std::string& from, const std::string& to) {
    return renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
}
#else
int OpenUnnamedFile(const std::string&, mode_t) {
    errno = EOPNOTSUPP;
    return -1;
}

int LinkUnnamedFile(int, const std::string&) {
    errno = EOPNOTSUPP;
    return -1;
}

int RenameIfFree(const std::string&, const std::string&) {
    errno = ENOSYS;
    return -1;
}
#endif
