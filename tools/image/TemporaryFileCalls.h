#pragma once
// The calls of AtomicFile that only Linux has, each returning 0 or a
// descriptor, or -1 with errno set. Elsewhere each fails as a system
// without the call would, and AtomicFile takes its plain POSIX way.

#include <sys/types.h>

#include <string>

// A new file in directory with no name (O_TMPFILE); EOPNOTSUPP where there
// are none.
int OpenUnnamedFile(const std::string& directory, mode_t mode);
// Gives the unnamed file open on fd the name, failing with EEXIST where the
// name is taken.
int LinkUnnamedFile(int fd, const std::string& name);
// Renames from to to only where to is not taken (EEXIST); ENOSYS or EINVAL
// where the system or the file system cannot.
int RenameIfFree(const std::string& from, const std::string& to);
