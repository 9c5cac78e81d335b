#pragma once

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

// The exit status after a listing, the help or the version went to
// standard output: 0, or 1 after one line on standard error when it could
// not be written (a closed pipe, a full disk). errno is to be cleared
// before the printing, whose failure may come before the flush.
inline int StatusAfterPrinting(const char* name, const char* what) {
    std::cout.flush();
    const bool failed = std::fflush(stdout) != 0 || std::ferror(stdout) != 0 || !std::cout;
    if (!failed) return 0;
    std::fprintf(stderr, "%s: cannot write %s to standard output: %s\n", name, what, std::strerror(errno != 0 ? errno : EIO));
    return 1;
}
