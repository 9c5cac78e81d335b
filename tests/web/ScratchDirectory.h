#pragma once
// A scratch directory under $TMPDIR (or /tmp), removed with everything in it
// when its owner goes away.

#include <filesystem>

class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    const std::filesystem::path& Path() const { return Root; }

private:
    std::filesystem::path Root;
};
