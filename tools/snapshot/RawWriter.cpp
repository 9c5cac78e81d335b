/*
 * Writes the picture's indices as bare bytes and flushes them at once, so that a failed buffered
 * write throws here.
 */
#include "tools/snapshot/RawWriter.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

void WriteRaw(std::FILE* file, const ScreenIndices& indices) {
    if (std::fwrite(indices.data(), 1, indices.size(), file) != indices.size() || std::fflush(file) != 0) {
        throw std::runtime_error(std::string("cannot write the indices: ") + std::strerror(errno));
    }
}
