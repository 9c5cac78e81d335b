#pragma once
// The ten escape-time maps in double precision with std::complex<double>, as
// a yardstick for the timings: the same windows, start values, escape rules
// and 65-step cap as the programs, drawn into a plain byte array. No picture
// of the project is ever drawn with them.

#include <array>
#include <complex>
#include <cstdint>

#include "programs/AllPrograms.h"
#include "render/RenderPlane.h"

using DoubleComplex = std::complex<double>;
using DoubleScreen = std::array<std::uint8_t, ScreenBytes>;

constexpr double ToDouble(Fixed raw) { return raw / static_cast<double>(FixOne); }
constexpr DoubleComplex ToDouble(Complex z) { return {ToDouble(z.Re), ToDouble(z.Im)}; }

// What most maps share: c is the pixel, and the iterate is inside while
// |z|^2 <= limit. The square is written out because std::norm goes through
// the overflow-safe modulus.
struct DoubleMapDefaults {
    static DoubleComplex Constant(DoubleComplex point) { return point; }
    static bool Inside(DoubleComplex z, double limit) { return z.real() * z.real() + z.imag() * z.imag() <= limit; }
};

// DoubleMap<P>::Step(z, c) is program P's map.
template <class P>
struct DoubleMap;

template <>
struct DoubleMap<Zsqr> : DoubleMapDefaults {
    static DoubleComplex Step(DoubleComplex z, DoubleComplex c) { return z * z - c; }
};

template <>
struct DoubleMap<Zsqrim> : DoubleMapDefaults {
    static DoubleComplex Step(DoubleComplex z, DoubleComplex c) { return z * z - c; }
    static bool Inside(DoubleComplex z, double limit) { return z.imag() <= limit; }
};

// i w taken as the rotation (-Im w, Re w) rather than a full product.
template <>
struct DoubleMap<Izsqr> : DoubleMapDefaults {
    static DoubleComplex Step(DoubleComplex z, DoubleComplex c) {
        const DoubleComplex square = z * z;
        return DoubleComplex{-square.imag(), square.real()} - c;
    }
};

template <>
struct DoubleMap<Zpow> : DoubleMapDefaults {
    static DoubleComplex Step(DoubleComplex z, DoubleComplex c) { return std::pow(z, ToDouble(Zpow::Def.Param)) - c; }
};

template <>
struct DoubleMap<Zpowk> : DoubleMapDefaults {
    static DoubleComplex Step(DoubleComplex z, DoubleComplex k) { return std::pow(z, ToDouble(Zpowk::Def.Param.Re)) - k; }
};

template <>
struct DoubleMap<Zsqrtan> : DoubleMapDefaults {
    static DoubleComplex Constant(DoubleComplex point) { return std::tan(point); }
    static DoubleComplex Step(DoubleComplex z, DoubleComplex c) { return z * z - c; }
};

template <>
struct DoubleMap<Tanz> : DoubleMapDefaults {
    static DoubleComplex Step(DoubleComplex z, DoubleComplex c) { return std::tan(z) + c; }
};

template <>
struct DoubleMap<Sinz> : DoubleMapDefaults {
    static DoubleComplex Step(DoubleComplex z, DoubleComplex c) { return std::sin(z) + c; }
};

template <>
struct DoubleMap<Cosz> : DoubleMapDefaults {
    static DoubleComplex Step(DoubleComplex z, DoubleComplex c) { return std::cos(z) + c; }
};

template <>
struct DoubleMap<Acosz> : DoubleMapDefaults {
    static DoubleComplex Step(DoubleComplex z, DoubleComplex c) { return std::acos(z) + c; }
};

template <class P>
concept HasDoubleMap = requires { DoubleMap<P>::Step(DoubleComplex{}, DoubleComplex{}); };

// Every pixel of program P's window, row by row, each the number of map
// steps made before the iterate left or the cap was reached.
template <HasDoubleMap P>
void DrawInDouble(DoubleScreen& screen) {
    using Map = DoubleMap<P>;
    const DoubleComplex topLeft = ToDouble(P::Def.TopLeft);
    const DoubleComplex bottomRight = ToDouble(P::Def.BottomRight);
    const double stepX = (bottomRight.real() - topLeft.real()) / (ScreenWidth - 1);
    const double stepY = (bottomRight.imag() - topLeft.imag()) / (ScreenHeight - 1);
    const double limit = ToDouble(P::Def.EscapeLimit);
    const DoubleComplex start = ToDouble(P::Def.Start);
    for (int row = 0; row < ScreenHeight; ++row) {
        for (int col = 0; col < ScreenWidth; ++col) {
            const DoubleComplex point{topLeft.real() + col * stepX, topLeft.imag() + row * stepY};
            DoubleComplex z = start;
            DoubleComplex c = start;
            if constexpr (P::Role == PixelRole::StartValue) {
                z = point;
            } else {
                c = Map::Constant(point);
            }
            int count = 0;
            while (Map::Inside(z, limit) && count < MaxMapSteps) {
                z = Map::Step(z, c);
                ++count;
            }
            screen[static_cast<std::size_t>(row * ScreenWidth + col)] = static_cast<std::uint8_t>(count);
        }
    }
}
