// VerifyFixMath's comparisons on one core with no operating system (no
// threads, no clock), for a board run under an emulator: the same checks,
// arguments and lines (tests/oracle/Sweep.h), without the time taken. Exits
// 1 on any disagreement.

#include <cstdint>
#include <cstdio>

#include "tests/oracle/Sweep.h"

int main(int argc, char** argv) {
    Reference::SweepOptions options;
    if (!Reference::ReadSweepOptions(argc, argv, options)) {
        std::fputs(Reference::SweepUsage, stderr);
        return 2;
    }
    const bool allAgree = Reference::RunSweep(
        argc, argv, options, [](const char* name, std::uint64_t cases, std::uint64_t total, std::uint64_t, const auto& check) {
            const bool agree = Reference::PrintOutcome(name, cases, check(0, total));
            std::printf("\n");
            std::fflush(stdout);
            return agree;
        });
    return allAgree ? 0 : 1;
}
