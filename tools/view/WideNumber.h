#pragma once
// A signed 320-bit two's-complement integer, wide enough for a Fixed128
// corner in half units times 10^36, for the decimals of deep views: their
// centre and width typed in or written out. Only what those need.

#include <array>
#include <cstdint>
#include <string>

#include "fixmath/Fixed128.h"

struct WideNumber {
    std::array<std::uint32_t, 10> Digits{};  // least significant first

    static WideNumber Of(std::int64_t a) { return Of(Fixed128{a < 0 ? -1 : 0, static_cast<std::uint64_t>(a)}); }
    static WideNumber Of(Fixed128 a) {
        WideNumber n;
        const auto high = static_cast<std::uint64_t>(a.High);
        n.Digits = {static_cast<std::uint32_t>(a.Low), static_cast<std::uint32_t>(a.Low >> 32), static_cast<std::uint32_t>(high),
                    static_cast<std::uint32_t>(high >> 32)};
        const std::uint32_t fill = a.High < 0 ? 0xFFFFFFFFu : 0;
        for (std::size_t i = 4; i < n.Digits.size(); ++i) n.Digits[i] = fill;
        return n;
    }
    // 2^n.
    static WideNumber Power(int n) {
        WideNumber p;
        p.Digits[static_cast<std::size_t>(n / 32)] = 1u << (n % 32);
        return p;
    }

    bool Negative() const { return (Digits.back() >> 31) != 0; }

    // The low 128 bits.
    Fixed128 Low128() const {
        return {static_cast<std::int64_t>((std::uint64_t{Digits[3]} << 32) | Digits[2]), (std::uint64_t{Digits[1]} << 32) | Digits[0]};
    }

    friend WideNumber operator+(const WideNumber& a, const WideNumber& b) {
        WideNumber r;
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < r.Digits.size(); ++i) {
            const std::uint64_t s = std::uint64_t{a.Digits[i]} + b.Digits[i] + carry;
            r.Digits[i] = static_cast<std::uint32_t>(s);
            carry = s >> 32;
        }
        return r;
    }
    WideNumber operator-() const {
        WideNumber inverted;
        for (std::size_t i = 0; i < Digits.size(); ++i) inverted.Digits[i] = ~Digits[i];
        return inverted + Of(1);
    }
    friend WideNumber operator-(const WideNumber& a, const WideNumber& b) { return a + -b; }
    friend bool operator<(const WideNumber& a, const WideNumber& b) { return (a - b).Negative(); }
    friend bool operator==(const WideNumber&, const WideNumber&) = default;

    // The product with m, modulo 2^320.
    WideNumber Times(std::uint32_t m) const {
        WideNumber r;
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < Digits.size(); ++i) {
            const std::uint64_t t = std::uint64_t{Digits[i]} * m + carry;
            r.Digits[i] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        return r;
    }

    // The quotient by d > 0 of a value that is not negative, and the remainder.
    WideNumber DividedBy(std::uint32_t d, std::uint32_t* remainder = nullptr) const {
        WideNumber q;
        std::uint64_t rest = 0;
        for (std::size_t i = Digits.size(); i-- > 0;) {
            const std::uint64_t part = (rest << 32) | Digits[i];
            q.Digits[i] = static_cast<std::uint32_t>(part / d);
            rest = part % d;
        }
        if (remainder != nullptr) *remainder = static_cast<std::uint32_t>(rest);
        return q;
    }

    // Shifted right by n < 32 bits, the sign copied in: the floor of a / 2^n.
    WideNumber ShiftedRight(int n) const {
        WideNumber r;
        const std::uint32_t fill = Negative() ? 0xFFFFFFFFu : 0;
        for (std::size_t i = 0; i < Digits.size(); ++i) {
            const std::uint64_t next = i + 1 < Digits.size() ? Digits[i + 1] : fill;
            r.Digits[i] = static_cast<std::uint32_t>(((next << 32) | Digits[i]) >> n);
        }
        return r;
    }
    WideNumber ShiftedRightBy(int n) const {
        WideNumber r = *this;
        for (; n >= 31; n -= 31) r = r.ShiftedRight(31);
        return n > 0 ? r.ShiftedRight(n) : r;
    }

    // The decimal digits of a value that is not negative.
    std::string Decimal() const {
        std::string text;
        WideNumber rest = *this;
        do {
            std::uint32_t digit = 0;
            rest = rest.DividedBy(10, &digit);
            text.insert(text.begin(), static_cast<char>('0' + digit));
        } while (rest != WideNumber{});
        return text;
    }
};
