#pragma once
// Started with descriptor 0, 1 or 2 closed (`2>&-`), a process hands that
// number to the next file it opens (the picture being written, the X
// connection), and its messages then go into that file: each closed one is
// opened on /dev/null first. Where even that cannot be opened the process
// ends at once with status 1, having nowhere to say why.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

inline void OpenClosedStandardDescriptors() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free number, which is this one, those below being open.
        if (open("/dev/null", O_RDWR) != fd) _exit(1);
    }
}
