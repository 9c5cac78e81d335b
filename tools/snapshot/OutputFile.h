#pragma once
// Where snapshot writes, opened as its name asks: a regular file (or a name
// not yet taken) is replaced whole through an AtomicFile, keeping its
// permission bits and, as far as the process may set them, its owner and
// group; a device, FIFO or terminal is written in place, so that /dev/null
// swallows the bytes and a pipe receives them; /dev/stdout and /dev/fd/N
// write to the descriptor the process holds. Symbolic links are followed, and
// the file they lead to is the one written. An existing file must be one the
// process may write, and one it may replace. Failures throw
// std::system_error with the system's reason, or std::runtime_error saying
// what the system's reason would not (a descriptor open for reading only,
// another user's file in a sticky directory).

#include <cstdio>
#include <optional>
#include <string>

#include "tools/image/AtomicFile.h"

class OutputFile {
public:
    explicit OutputFile(const std::string& name, AtomicFile::Temporary preferred = AtomicFile::Temporary::Unnamed);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    std::FILE* Stream() const { return Replacement_ ? Replacement_->Stream() : InPlace_; }

    // Writes out what is buffered and, for a replacement, puts the new file
    // in place; a failure leaves a replaced file untouched.
    void Finish();

    // Whether a file is replaced (or made) rather than written in place.
    bool ReplacesAFile() const { return Replacement_.has_value(); }

private:
    std::optional<AtomicFile> Replacement_;
    std::string Target_;  // what the replacement replaces
    std::FILE* InPlace_ = nullptr;
};
