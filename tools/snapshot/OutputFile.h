#pragma once
// Where snapshot writes, opened as its name asks: a regular file (or a name
// not yet taken) is replaced whole by a FileReplacement; a device, FIFO,
// socket or terminal is written in place, so that /dev/null swallows the
// bytes and a pipe or a listening local socket receives them; /dev/stdout and /dev/fd/N write to the
// descriptor the process holds. Symbolic links are followed, and the file
// they lead to is the one written. Failures throw std::system_error with the
// system's reason.

#include <cstdio>
#include <memory>
#include <string>

#include "tools/snapshot/FileReplacement.h"

class OutputFile {
public:
    explicit OutputFile(const std::string& name, FileReplacement::Temporary preferred = FileReplacement::Temporary::Unnamed);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    std::FILE* Stream() const { return Stream_; }

    // Writes out what is buffered and, for a replacement, puts the new file
    // in place; a failure leaves a replaced file untouched.
    void Finish();

private:
    std::unique_ptr<FileReplacement> Replacement_;
    std::FILE* Stream_ = nullptr;
};
