#pragma once
// A test's scratch directory under $TMPDIR (or /tmp), removed with
// everything in it when its owner goes away. Path() is empty where none
// could be made; the test says so and stops.

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

class ScratchDirectory {
public:
    ScratchDirectory() {
        std::error_code error;
        const std::filesystem::path base = std::filesystem::temp_directory_path(error);
        std::string pattern = ((error ? std::filesystem::path{"/tmp"} : base) / "test-scratch-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) Root = pattern;
    }
    ~ScratchDirectory() {
        std::error_code ignored;
        if (!Root.empty()) std::filesystem::remove_all(Root, ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    const std::filesystem::path& Path() const { return Root; }

private:
    std::filesystem::path Root;
};
