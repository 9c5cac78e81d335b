// The cost of one call of each elementary function, fn/NAME/ours, beside its
// double-precision counterpart from <cmath> or <complex>, fn/NAME/double, on
// the same 1024 arguments spread over the range the function meets.

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <complex>
#include <cstdint>
#include <string>

#include "bench/DoubleMaps.h"
#include "bench/Registration.h"
#include "fixmath/CxMath.h"
#include "fixmath/FixMath.h"

namespace {

constexpr std::size_t ArgumentCount = 1024;

// Raw values spread over [low, high] by a fixed linear congruential walk.
std::array<Fixed, ArgumentCount> SpreadArguments(Fixed low, Fixed high, std::uint32_t seed) {
    // Both bounds are raw values and low must not exceed high, or the span below no longer
    // describes a range.
    std::array<Fixed, ArgumentCount> arguments{};
    std::uint32_t walk = seed;
    // Widening to 64 bits first keeps high - low from overflowing, and the + 1 lets high itself be
    // drawn. With low = -2 and high = 2 the span is 5, so the remainders 0 to 4 give -2 to 2.
    const std::uint64_t span = static_cast<std::uint64_t>(std::int64_t{high} - low) + 1;
    for (auto& argument : arguments) {
        // The unsigned walk wraps at 32 bits by definition, so a given seed yields the same
        // arguments on each run.
        walk = walk * 1664525u + 1013904223u;
        argument = static_cast<Fixed>(low + static_cast<std::int64_t>(walk % span));
    }
    return arguments;
}

template <class Argument, class Function>
void CallEach(benchmark::State& state, const std::array<Argument, ArgumentCount>& arguments, Function function) {
    // Takes the arguments in turn and starts over after the last. The indexing is part of the
    // measured time, but ours and the reference bear it alike.
    std::size_t i = 0;
    for (auto _ : state) {
        // The result has to count as used, or the optimiser could drop the call and time an empty
        // loop.
        benchmark::DoNotOptimize(function(arguments[i++ % ArgumentCount]));
    }
}

// The lambdas copy the functions and both arrays. The arrays are locals of the caller and the
// benchmarks run long after it has returned, so capturing by reference would leave them dangling.
void RegisterPair(const std::string& name, auto ours, auto reference, const auto& arguments, const auto& doubles) {
    RegisterTimed("fn/" + name + "/ours", [=](benchmark::State& state) { CallEach(state, arguments, ours); });
    RegisterTimed("fn/" + name + "/double", [=](benchmark::State& state) { CallEach(state, doubles, reference); });
}

// The bounds are given as real numbers and scaled to raw values here; a fraction finer than one
// raw unit is cut towards zero.
void RegisterReal(const std::string& name, Fixed (*ours)(Fixed), double (*reference)(double), double low, double high) {
    const auto arguments = SpreadArguments(static_cast<Fixed>(low * FixOne), static_cast<Fixed>(high * FixOne), 12345);
    std::array<double, ArgumentCount> doubles{};
    // The doubles are derived from the raw arguments, not spread separately, so both functions are
    // timed on the same numbers in the same order.
    for (std::size_t i = 0; i < ArgumentCount; ++i) doubles[i] = ToDouble(arguments[i]);
    RegisterPair(name, ours, reference, arguments, doubles);
}

// Arguments in the box the pictures' iterates mostly stay in.
void RegisterComplex(const std::string& name, Complex (*ours)(Complex), DoubleComplex (*reference)(DoubleComplex)) {
    const auto re = SpreadArguments(-2 * FixOne, 2 * FixOne, 12345);
    // A second seed keeps the imaginary parts from being taken from the same walk values as the
    // real parts.
    const auto im = SpreadArguments(-3 * FixOne / 2, 3 * FixOne / 2, 54321);
    std::array<Complex, ArgumentCount> arguments{};
    std::array<DoubleComplex, ArgumentCount> doubles{};
    for (std::size_t i = 0; i < ArgumentCount; ++i) {
        arguments[i] = {re[i], im[i]};
        doubles[i] = ToDouble(arguments[i]);
    }
    RegisterPair(name, ours, reference, arguments, doubles);
}

// Calls through plain functions keep the standard library's overload sets
// out of the registrations.
template <void (*Function)(Complex, Complex&)>
Complex Returned(Complex z) {
    // Turns a function that writes its result through a reference into one that returns it, the
    // signature RegisterComplex takes.
    Complex r{};
    Function(z, r);
    return r;
}

// Both sides of the CxPow pair raise to this one exponent, the one the Zpow map uses.
constexpr Complex ZpowExponent = Zpow::Def.Param;

// Runs while the program's statics are initialised, so the names are known before main starts. The
// order of the calls below is the order of the rows in the function table.
const bool Registered = [] {
    RegisterReal("FixSqrt", FixSqrt, [](double x) { return std::sqrt(x); }, 0, 8);
    RegisterReal("FixExp", FixExp, [](double x) { return std::exp(x); }, -6, 6);
    // The lower bound scales to the raw value 1, the smallest positive one, so neither logarithm
    // is asked for zero.
    RegisterReal("FixLn", FixLn, [](double x) { return std::log(x); }, 1.0 / FixOne, 16);
    // From -7 to 7 is a little more than one full turn (about 6.28) each way.
    RegisterReal("FixSin", FixSin, [](double x) { return std::sin(x); }, -7, 7);
    RegisterReal("FixCos", FixCos, [](double x) { return std::cos(x); }, -7, 7);
    RegisterReal("FixTan", FixTan, [](double x) { return std::tan(x); }, -7, 7);
    RegisterReal("FixArcTan", FixArcTan, [](double x) { return std::atan(x); }, -16, 16);
    RegisterReal("FixSinh", FixSinh, [](double x) { return std::sinh(x); }, -6, 6);
    RegisterReal("FixCosh", FixCosh, [](double x) { return std::cosh(x); }, -6, 6);
    RegisterReal("FixTanh", FixTanh, [](double x) { return std::tanh(x); }, -6, 6);
    // The bounds are the whole domain of the real arc cosine; likewise FixArcCosh below starts at
    // 1, where its domain begins.
    RegisterReal("FixArcCos", FixArcCos, [](double x) { return std::acos(x); }, -1, 1);
    RegisterReal("FixArcSinh", FixArcSinh, [](double x) { return std::asinh(x); }, -16, 16);
    RegisterReal("FixArcCosh", FixArcCosh, [](double x) { return std::acosh(x); }, 1, 16);

    // A real result is put in the real part with a zero beside it, on both sides, so that it fits
    // the complex signature.
    RegisterComplex("CxAbs", [](Complex z) { return Complex{CxAbs(z), 0}; },
                    [](DoubleComplex z) { return DoubleComplex{std::abs(z), 0}; });
    RegisterComplex("CxArg", [](Complex z) { return Complex{CxArg(z), 0}; },
                    [](DoubleComplex z) { return DoubleComplex{std::arg(z), 0}; });
    RegisterComplex("CxSqrt", Returned<CxSqrt>, [](DoubleComplex z) { return std::sqrt(z); });
    RegisterComplex("CxExp", Returned<CxExp>, [](DoubleComplex z) { return std::exp(z); });
    RegisterComplex("CxLn", Returned<CxLn>, [](DoubleComplex z) { return std::log(z); });
    // CxPow takes an exponent as well, so Returned cannot wrap it.
    RegisterComplex("CxPow", [](Complex z) { Complex r{}; CxPow(z, ZpowExponent, r); return r; },
                    [](DoubleComplex z) { return std::pow(z, ToDouble(ZpowExponent)); });
    RegisterComplex("CxSin", Returned<CxSin>, [](DoubleComplex z) { return std::sin(z); });
    RegisterComplex("CxCos", Returned<CxCos>, [](DoubleComplex z) { return std::cos(z); });
    RegisterComplex("CxTan", Returned<CxTan>, [](DoubleComplex z) { return std::tan(z); });
    RegisterComplex("CxArcCos", Returned<CxArcCos>, [](DoubleComplex z) { return std::acos(z); });
    return true;
}();

}  // namespace
