#pragma once
// Address space taken before the drawing and given back just before the
// file is encoded, so that a process without room for the encoder (ulimit -v)
// is refused before drawing rather than failing after it.

#include <sys/mman.h>

#include <cstddef>
#include <new>

class HeldMemory {
public:
    // Throws std::bad_alloc where that much cannot be had.
    explicit HeldMemory(std::size_t bytes) : Bytes_(bytes) {
        Start_ = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (Start_ == MAP_FAILED) throw std::bad_alloc();
    }
    ~HeldMemory() { Release(); }
    HeldMemory(const HeldMemory&) = delete;
    HeldMemory& operator=(const HeldMemory&) = delete;

    void Release() {
        if (Start_ != MAP_FAILED) munmap(Start_, Bytes_);
        Start_ = MAP_FAILED;
    }

private:
    std::size_t Bytes_;
    void* Start_;
};
