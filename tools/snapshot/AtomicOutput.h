#pragma once
// A file written whole or not at all: the bytes go to a temporary beside the
// target, which becomes the target only when complete. On failure, on
// destruction before Commit, and on SIGINT, SIGTERM or SIGHUP meanwhile, the
// temporary is removed, so an interrupted run leaves the target as it was and
// no debris beside it. One may be open at a time.

#include <cstdio>
#include <string>

class AtomicOutput {
public:
    // Throws std::runtime_error when the temporary cannot be made.
    explicit AtomicOutput(std::string target);
    ~AtomicOutput();
    AtomicOutput(const AtomicOutput&) = delete;
    AtomicOutput& operator=(const AtomicOutput&) = delete;

    std::FILE* Stream() const { return Stream_; }

    // Flushes the bytes to the disk and renames the temporary to the target;
    // throws std::runtime_error (having removed the temporary) on failure.
    void Commit();

private:
    // Closes and removes the temporary, if there still is one.
    void Discard();

    std::string Target_;
    std::string Temporary_;
    std::FILE* Stream_ = nullptr;
};
