// VerifyPictures on a board without files: each program's whole picture
// drawn on the in-memory platform against its recorded checksum, one line
// per picture (tests/oracle/PictureCheck.h). Exits 1 when a picture differs.

#include <cstdint>
#include <optional>
#include <type_traits>

#include "tests/oracle/PictureCheck.h"
#include "tests/support/HeadlessRun.h"

int main() {
    return Reference::ComparePictures([]<class P>(std::type_identity<P>) -> std::optional<std::uint64_t> {
        return PictureChecksum(DrawWholePicture<P>());
    });
}
