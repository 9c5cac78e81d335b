#include "tools/explore/NewPictureFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "tools/snapshot/PngWriter.h"

namespace {

std::string Hex(Fixed raw) {
    std::array<char, 9> text{};
    std::snprintf(text.data(), text.size(), "%08x", static_cast<unsigned>(static_cast<std::uint32_t>(raw)));
    return text.data();
}

std::runtime_error Failure(const std::string& what, const std::filesystem::path& path) {
    return std::runtime_error("cannot write " + path.string() + ": " + what + ": " + std::strerror(errno));
}

// The temporary, removed unless it has been given its name.
struct Temporary {
    std::string Path;
    ~Temporary() {
        if (!Path.empty()) unlink(Path.c_str());
    }
};

}  // namespace

std::string PictureFileStem(const View& view) {
    const std::string name(ProgramNameOf(view.Program));
    if (!HasPlane(view.Program)) return name + "-cloud-" + std::to_string(view.Cloud);
    return name + "-" + Hex(view.TopLeft.Re) + "-" + Hex(view.TopLeft.Im) + "-" + Hex(view.BottomRight.Re) + "-" +
           Hex(view.BottomRight.Im);
}

std::filesystem::path SaveNewPng(const std::filesystem::path& directory, const View& view, const ScreenIndices& indices,
                                 const DacTable& colours) {
    // Written whole under a hidden name first, then linked to a free name:
    // link never replaces a file, so two savers cannot take the same one.
    Temporary temporary{(directory / ".explore-XXXXXX").string()};
    const int descriptor = mkstemp(temporary.Path.data());
    if (descriptor < 0) {
        const std::filesystem::path tried = temporary.Path;
        temporary.Path.clear();
        throw Failure("cannot create a file there", tried.parent_path());
    }
    // mkstemp makes the file private; a picture gets the modes any new file
    // would.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(descriptor, 0666 & ~mask);
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(fdopen(descriptor, "wb"), &std::fclose);
    if (!file) {
        close(descriptor);
        throw Failure("cannot open it", temporary.Path);
    }
    WritePng(file.get(), indices, colours, Enlargement{});
    if (std::fflush(file.get()) != 0 || fsync(descriptor) != 0) throw Failure("cannot write it", temporary.Path);

    const std::string stem = PictureFileStem(view);
    for (int number = 1;; ++number) {
        const std::filesystem::path name = directory / (number == 1 ? stem + ".png" : stem + "-" + std::to_string(number) + ".png");
        if (link(temporary.Path.c_str(), name.c_str()) == 0) return name;
        if (errno != EEXIST) throw Failure("cannot give it its name", name);
    }
}
