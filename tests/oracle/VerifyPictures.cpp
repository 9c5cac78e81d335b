// Draws each program's whole picture on the in-memory platform and compares
// its checksum with the recorded one, one line per picture. Exits 1 when a
// picture differs; run by `make verify-cross` on other processors.

#include <cstdint>
#include <cstdio>
#include <type_traits>

#include "programs/AllPrograms.h"
#include "tests/support/GoldenPictures.h"
#include "tests/support/HeadlessRun.h"

int main() {
    int agreeing = 0;
    int drawn = 0;
    ForEachProgram(AllPrograms{}, [&]<class P>(std::type_identity<P>) {
        const std::uint64_t checksum = PictureChecksum(DrawWholePicture<P>());
        const std::uint64_t golden = GoldenChecksum(P::Name);
        ++drawn;
        if (checksum == golden) {
            ++agreeing;
            std::printf("%-8s %20llu agrees\n", P::Name, static_cast<unsigned long long>(checksum));
        } else {
            std::printf("%-8s %20llu DIFFERS from %llu\n", P::Name, static_cast<unsigned long long>(checksum),
                        static_cast<unsigned long long>(golden));
        }
    });
    std::printf("%d/%d pictures agree.\n", agreeing, drawn);
    return agreeing == drawn ? 0 : 1;
}
