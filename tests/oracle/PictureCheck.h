#pragma once
// The eleven pictures against their recorded checksums, one line each and a
// count at the end: shared by VerifyPictures and its form for a board
// without an operating system.

#include <cstdint>
#include <cstdio>
#include <optional>
#include <type_traits>

#include "programs/AllPrograms.h"
#include "tests/support/GoldenPictures.h"

namespace Reference {

// checksumOf(std::type_identity<P>{}) is the checksum of program P's
// picture, or nullopt when it could not be had (having said why). Returns
// the exit status: 0 when every picture agrees, else 1.
template <class ChecksumOf>
int ComparePictures(ChecksumOf&& checksumOf) {
    int agreeing = 0;
    int drawn = 0;
    ForEachProgram(AllPrograms{}, [&]<class P>(std::type_identity<P> program) {
        ++drawn;
        const std::optional<std::uint64_t> checksum = checksumOf(program);
        if (!checksum) return;
        const std::uint64_t golden = GoldenChecksum(P::Name);
        if (*checksum == golden) {
            ++agreeing;
            std::printf("%-8s %20llu agrees\n", P::Name, static_cast<unsigned long long>(*checksum));
        } else {
            std::printf("%-8s %20llu DIFFERS from %llu\n", P::Name, static_cast<unsigned long long>(*checksum),
                        static_cast<unsigned long long>(golden));
        }
        std::fflush(stdout);
    });
    std::printf("%d/%d pictures agree.\n", agreeing, drawn);
    return agreeing == drawn ? 0 : 1;
}

}  // namespace Reference
