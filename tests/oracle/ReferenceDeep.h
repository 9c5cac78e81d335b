#pragma once
// The fixed-point rules at any width, written plainly on 512-bit
// two's-complement integers held as sixteen 32-bit digits, least significant
// first, apart from the fast code in fixmath/: a width of B bits with F
// fraction bits; a product exact, floored by F bits, saturating when its
// part above B bits is at or beyond 2^(F-1); sums and differences wrapping at
// B bits. Every value a format holds, and every exact product of two, lies
// well within 512 bits.

#include <array>
#include <cstdint>

namespace Reference {

struct Big {
    std::array<std::uint32_t, 16> Digits{};  // least significant first
    friend bool operator==(const Big&, const Big&) = default;
};

inline Big BigOf(std::int64_t high, std::uint64_t low) {
    Big b;
    b.Digits[0] = static_cast<std::uint32_t>(low);
    b.Digits[1] = static_cast<std::uint32_t>(low >> 32);
    b.Digits[2] = static_cast<std::uint32_t>(static_cast<std::uint64_t>(high));
    b.Digits[3] = static_cast<std::uint32_t>(static_cast<std::uint64_t>(high) >> 32);
    const std::uint32_t fill = high < 0 ? 0xFFFFFFFFu : 0;
    for (std::size_t i = 4; i < 16; ++i) b.Digits[i] = fill;
    return b;
}
inline Big BigOf(std::int64_t a) { return BigOf(a < 0 ? -1 : 0, static_cast<std::uint64_t>(a)); }

inline bool Negative(const Big& a) { return (a.Digits[15] >> 31) != 0; }

inline Big Sum(const Big& a, const Big& b) {
    Big r;
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < 16; ++i) {
        const std::uint64_t s = std::uint64_t{a.Digits[i]} + b.Digits[i] + carry;
        r.Digits[i] = static_cast<std::uint32_t>(s);
        carry = s >> 32;
    }
    return r;
}

inline Big Negation(const Big& a) {
    Big inverted;
    for (std::size_t i = 0; i < 16; ++i) inverted.Digits[i] = ~a.Digits[i];
    return Sum(inverted, BigOf(1));
}

inline Big Difference(const Big& a, const Big& b) { return Sum(a, Negation(b)); }

// Schoolbook, modulo 2^512: exact for products below 2^511 in magnitude.
inline Big Product(const Big& a, const Big& b) {
    std::array<std::uint64_t, 16> columns{};
    Big r;
    for (std::size_t i = 0; i < 16; ++i) {
        std::uint64_t carry = 0;
        for (std::size_t j = 0; i + j < 16; ++j) {
            const std::uint64_t t = std::uint64_t{a.Digits[i]} * b.Digits[j] + columns[i + j] + carry;
            columns[i + j] = t & 0xFFFFFFFFu;
            carry = t >> 32;
        }
    }
    for (std::size_t i = 0; i < 16; ++i) r.Digits[i] = static_cast<std::uint32_t>(columns[i]);
    return r;
}

// Shifted right by n bits, the sign copied in: the floor of a / 2^n.
inline Big ShiftedRight(const Big& a, int n) {
    const std::uint32_t fill = Negative(a) ? 0xFFFFFFFFu : 0;
    const auto digit = [&](int i) { return i < 16 ? a.Digits[static_cast<std::size_t>(i)] : fill; };
    const int whole = n / 32;
    const int part = n % 32;
    Big r;
    for (int i = 0; i < 16; ++i) {
        const std::uint64_t pair = (std::uint64_t{digit(i + whole + 1)} << 32) | digit(i + whole);
        r.Digits[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(pair >> part);
    }
    return r;
}

inline Big PowerOfTwo(int n) {
    Big r;
    r.Digits[static_cast<std::size_t>(n / 32)] = 1u << (n % 32);
    return r;
}

inline bool Less(const Big& a, const Big& b) { return Negative(Difference(a, b)); }

// a reduced to its low `bits` bits (a multiple of 32), read as a signed
// value of that width.
inline Big Wrapped(const Big& a, int bits) {
    Big low;
    for (int i = 0; i < bits / 32; ++i) low.Digits[static_cast<std::size_t>(i)] = a.Digits[static_cast<std::size_t>(i)];
    return Less(low, PowerOfTwo(bits - 1)) ? low : Difference(low, PowerOfTwo(bits));
}

struct Width {
    int Bits;
    int FractionBits;
};
inline constexpr Width Width32{32, 22};
inline constexpr Width Width64{64, 54};
inline constexpr Width Width128{128, 118};

inline Big MaxOf(Width w) { return Difference(PowerOfTwo(w.Bits - 1), BigOf(1)); }

inline Big Mul(const Big& a, const Big& b, Width w) {
    const Big product = Product(a, b);
    const Big upper = ShiftedRight(product, w.Bits);
    const Big limit = PowerOfTwo(w.FractionBits - 1);
    if (!Less(upper, limit)) return MaxOf(w);
    if (!Less(Negation(limit), upper)) return Negation(MaxOf(w));
    return ShiftedRight(product, w.FractionBits);
}

inline Big Add(const Big& a, const Big& b, Width w) { return Wrapped(Sum(a, b), w.Bits); }
inline Big Sub(const Big& a, const Big& b, Width w) { return Wrapped(Difference(a, b), w.Bits); }

struct BigComplex {
    Big Re;
    Big Im;
};

// One step of z <- z^2 - c (or i z^2 - c), after the escape test: the sum of
// the two squares (or Im z, under the imaginary bound) above the limit
// escapes and leaves z as it was.
inline bool QuadraticStep(BigComplex& z, const BigComplex& c, const Big& limit, bool timesI, bool imaginaryBound, Width w) {
    if (imaginaryBound && Less(limit, z.Im)) return false;
    const Big rr = Mul(z.Re, z.Re, w);
    const Big ii = Mul(z.Im, z.Im, w);
    if (!imaginaryBound && Less(limit, Add(ii, rr, w))) return false;
    const Big re = Sub(rr, ii, w);
    const Big im = Add(Mul(z.Re, z.Im, w), Mul(z.Re, z.Im, w), w);
    if (timesI) {
        z = {Sub(Sub(Big{}, im, w), c.Re, w), Sub(re, c.Im, w)};
    } else {
        z = {Sub(re, c.Re, w), Sub(im, c.Im, w)};
    }
    return true;
}

}  // namespace Reference

namespace Reference {

// a / n truncated toward zero, for 0 < n < 2^31: long division of the
// magnitude, most significant digit first.
inline Big Quotient(const Big& a, std::uint32_t n) {
    const bool negative = Negative(a);
    const Big magnitude = negative ? Negation(a) : a;
    Big q;
    std::uint64_t remainder = 0;
    for (int i = 15; i >= 0; --i) {
        const std::uint64_t part = (remainder << 32) | magnitude.Digits[static_cast<std::size_t>(i)];
        q.Digits[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(part / n);
        remainder = part % n;
    }
    return negative ? Negation(q) : q;
}

// The colour of pixel (col, row) of a raster `columns` x `rows` between the
// corners, for z <- z^2 - c or i z^2 - c from `start`, every step taken up
// to the cap (no cycle check), the count folded onto 1..255 above 255.
inline int QuadraticColour(const BigComplex& topLeft, const BigComplex& bottomRight, int columns, int rows, int col, int row,
                           const BigComplex& start, const Big& limit, int cap, bool timesI, bool imaginaryBound, Width w) {
    const Big stepX = Quotient(Sub(bottomRight.Re, topLeft.Re, w), static_cast<std::uint32_t>(columns - 1));
    const Big stepY = Quotient(Sub(bottomRight.Im, topLeft.Im, w), static_cast<std::uint32_t>(rows - 1));
    const BigComplex c{Add(topLeft.Re, Wrapped(Product(stepX, BigOf(col)), w.Bits), w),
                       Add(topLeft.Im, Wrapped(Product(stepY, BigOf(row)), w.Bits), w)};
    BigComplex z = start;
    int count = 0;
    while (count < cap && QuadraticStep(z, c, limit, timesI, imaginaryBound, w)) ++count;
    return count <= 255 ? count : 1 + (count - 1) % 255;
}

}  // namespace Reference
