// Computes a few real and complex values and compares their raw bits with
// the library's own tests; exits with the number of differences.
#include <fixmath/CxMath.h>
#include <fixmath/FixMath.h>
#include <fixmath/FixValue.h>
#include <fixmath/Version.h>

// The library's include directory holds its own headers alone.
#if __has_include(<render/Lanes.h>) || __has_include(<tools/CommandLine.h>) || __has_include(<fixmath/detail/CxAxis.h>)
#error "the library's include directory shows more than the library's headers"
#endif
// A newer major version stops the build too, not only a release below 20100.
static_assert(FIXMATH_VERSION_MAJOR == 2 && FIXMATH_VERSION >= 20100);

#include <cstdint>
#include <cstdio>

namespace {

// Raised by Check and returned by main, so an exit status of 0 means every value matched.
int differences = 0;

// Demands equal bits, with no tolerance, and carries on after a mismatch so one run shows them
// all. Negative values compare as their unsigned two's complement pattern.
void Check(const char* name, Fixed value, std::uint32_t expected) {
    const auto bits = static_cast<std::uint32_t>(value);
    std::printf("%-16s 0x%08X\n", name, static_cast<unsigned>(bits));
    if (bits != expected) {
        std::printf("  expected 0x%08X\n", static_cast<unsigned>(expected));
        ++differences;
    }
}

}  // namespace

// Declared by hand to match the definition in Plugin.cpp; a different signature would fail to
// link.
Fixed PluginModulus(Fixed re, Fixed im);

int main() {
    FixMathInit();
    CxMathInit();

    // Raw values have 22 fraction bits: 1.41421 * 2^22 is 5931641, or 0x005A8279.
    Check("FixSqrt(2)", FixSqrt(2 * FixOne), 0x005A8279);
    Check("FixExp(2)", FixExp(2 * FixOne), 0x01D8E64C);
    Check("FixSin(0.5)", FixSin(FixOne / 2), 0x001EAEE9);
    Check("FixCos(1)", FixCos(FixOne), 0x00229450);
    Check("FixArcSinh(-1)", FixArcSinh(-FixOne), 0xFFC79792);
    Check("FixArcCos(-0.5)", FixArcCos(-FixOne / 2), 0x00860A91);

    Complex r{};
    CxLn({0, 2 * FixOne}, r);
    Check("CxLn(2i).Re", r.Re, 0x002C5C86);
    Check("CxLn(2i).Im", r.Im, 0x006487ED);
    CxArcCos({-2 * FixOne, 0}, r);
    Check("CxArcCos(-2).Re", r.Re, 0x00C90FDA);
    Check("CxArcCos(-2).Im", r.Im, 0x0054490A);
    // The imaginary part is 2 * 16 * 16 = 512, one past the range; its raw 2^31 reads back as
    // -512.
    CxSqr({16 * FixOne, 16 * FixOne}, r);
    Check("CxSqr(16+16i).Im", r.Im, 0x80000000);

    Check("1.5_fix * 1.5_fix", (1.5_fix * 1.5_fix).Raw(), 0x00900000);
    // Calls through the shared object: the modulus 5 is 5 * 2^22.
    Check("PluginModulus(3,4)", PluginModulus(3 * FixOne, 4 * FixOne), 0x01400000);

    std::printf("FixMath %s\n", FIXMATH_VERSION_STRING);
    return differences;
}
