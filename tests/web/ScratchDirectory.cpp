/*
 * Creates a uniquely named directory on construction and deletes its whole tree on destruction.
 */
#include "tests/web/ScratchDirectory.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

ScratchDirectory::ScratchDirectory() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && base[0] != '\0' ? base : "/tmp") + "/webtest.XXXXXX";
    // mkdtemp writes the chosen name into pattern, so Root is set afterwards.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a scratch directory");
    Root = pattern;
}

ScratchDirectory::~ScratchDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(Root, ignored);
}

