/*
 * Writes the indices as bare bytes and flushes, so that a late write error still throws here.
 */
#include "tools/image/RawWriter.h"

#include <cerrno>
#include <system_error>

void WriteRaw(std::FILE* file, std::span<const std::uint8_t> indices) {
    if (std::fwrite(indices.data(), 1, indices.size(), file) != indices.size() || std::fflush(file) != 0) {
        throw std::system_error(errno != 0 ? errno : EIO, std::generic_category());
    }
}
