// Draws each program's whole picture on the in-memory platform and compares
// its checksum with the recorded one, one line per picture. Given a
// directory, reads each picture from DIRECTORY/PROGRAM.raw instead, as
// `snapshot PROGRAM --raw` wrote it. Exits 1 when a picture differs or
// cannot be read; run by `make verify-cross` on other processors.

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "tests/oracle/PictureCheck.h"
#include "tests/support/HeadlessRun.h"

namespace {

// The file's bytes if it holds exactly one screen.
std::optional<std::vector<std::uint8_t>> ScreenFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (bytes.size() != static_cast<std::size_t>(ScreenBytes)) return std::nullopt;
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    const char* const directory = argc > 1 ? argv[1] : nullptr;
    return Reference::ComparePictures([&]<class P>(std::type_identity<P>) -> std::optional<std::uint64_t> {
        if (directory == nullptr) return PictureChecksum(DrawWholePicture<P>());
        const std::string path = std::string(directory) + "/" + P::Name + ".raw";
        const auto screen = ScreenFile(path);
        if (!screen) {
            std::printf("%-8s %s is not a screen of %d bytes\n", P::Name, path.c_str(), ScreenBytes);
            return std::nullopt;
        }
        return PictureChecksum(*screen);
    });
}
