#pragma once
// A regular file replaced whole or not at all. The bytes go to a temporary in
// the target's directory that becomes the target, by rename, only when
// complete, so a reader sees the old file or the new one and never a part.
//
// The temporary is unnamed (O_TMPFILE) where the file system can make one:
// whatever ends the process, the kernel reclaims it. It gets a short name of
// its own only for the instant between linking and renaming, with the
// catchable signals held. Elsewhere it is named from the start and removed on
// failure, on destruction before Commit and on any catchable signal.
//
// An existing target must be writable by the process (as when opening it to
// overwrite); the replacement keeps its permission bits, and its owner and
// group as far as the process may set them. A new file gets 0666 less the
// umask. Failures throw std::system_error with the system's reason.

#include <string>

class FileReplacement {
public:
    enum class Temporary { Unnamed, Named };

    // Unnamed falls back to Named where the file system has no unnamed files.
    explicit FileReplacement(std::string target, Temporary preferred = Temporary::Unnamed);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Where the bytes go; owned by the replacement.
    int Descriptor() const { return Fd_; }
    bool IsUnnamed() const { return Named_.empty(); }

    // Flushes the bytes to the disk and puts the file in the target's place;
    // on failure the temporary is gone and the target untouched.
    void Commit();

private:
    void Discard();

    std::string Target_;
    std::string Directory_;
    std::string Named_;  // the temporary's name, while it has one
    int Fd_ = -1;
};
