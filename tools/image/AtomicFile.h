#pragma once
// A regular file that appears at its name whole or not at all: the bytes go
// to a temporary in the name's directory that takes the name when complete.
// The temporary is unnamed (O_TMPFILE on Linux, reclaimed by the kernel whatever ends
// the process) where the file system allows, else hidden and named
// (.partial-PID-N), removed on failure, on destruction and on SIGINT, SIGTERM,
// SIGHUP or SIGQUIT; one at a time. The hidden names that processes no longer
// running left (SIGKILL, or killed between naming the whole file and its
// rename) are removed from the directory when the next one is made.
// Without hard links (vfat, exFAT) a name is taken without replacing by
// RENAME_NOREPLACE or, failing that, by copying into a name made with
// O_EXCL; only then may a reader see a part of the file. Failures throw
// std::system_error with the system's reason.

#include <sys/stat.h>

#include <cstdio>
#include <string>

class AtomicFile {
public:
    enum class Temporary { Unnamed, Named };

    // A temporary in directory with the owner, group and permission bits of
    // like, as far as the process may set them, or else those of any new
    // file. Unnamed falls back to Named where the file system has no unnamed
    // files.
    explicit AtomicFile(const std::string& directory, const struct stat* like = nullptr,
                        Temporary preferred = Temporary::Unnamed);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    std::FILE* Stream() const { return Stream_; }

    // Writes the bytes out to the disk and renames the file over target,
    // which is in the directory.
    void Replace(const std::string& target);
    // The same, but gives the file a name in the directory only where none
    // is there yet: false, and the file still unplaced, when it is taken.
    bool PlaceIfFree(const std::string& name);

private:
    void WriteOut();
    bool LinkIfFree(const std::string& name);
    bool CopyIfFree(const std::string& name);
    void Discard();

    std::string Directory_;
    std::string Named_;  // the temporary's name, while it has one
    int Fd_ = -1;
    std::FILE* Stream_ = nullptr;
    bool WrittenOut_ = false;
};
