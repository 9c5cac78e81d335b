#pragma once
// FixValue: a Fixed as a value type, for code that would rather write a * b
// than FixMul(a, b). Its operators are the library's functions and follow
// their rules: sums, differences and negation wrap modulo 2^32, products
// floor and saturate, quotients truncate toward zero and saturate. Nothing
// converts to it implicitly (FixValue x = 2 does not compile); a decimal
// literal such as 1.5_fix or a decimal string converts exactly, to the
// nearest raw value with halves away from zero. It converts to double only
// when asked, which is why this header is apart from the library's own: the
// library itself never uses floating point.

#include <compare>
#include <cstdint>
#include <optional>
#include <string_view>

#include "fixmath/FixProduct.h"
#include "fixmath/FixQuotient.h"
#include "fixmath/Fixed.h"
#include "fixmath/Wrap.h"

class FixValue {
public:
    constexpr FixValue() noexcept = default;

    [[nodiscard]] static constexpr FixValue FromRaw(Fixed raw) noexcept {
        FixValue value;
        value.Raw_ = raw;
        return value;
    }

    // n as a Fixed, saturating as a product does: FixMax from 512 up, FixMin
    // from -512 down.
    [[nodiscard]] static constexpr FixValue FromInteger(std::int64_t n) noexcept {
        if (n >= 512) return FromRaw(FixMax);
        if (n <= -512) return FromRaw(FixMin);
        return FromRaw(static_cast<Fixed>(n * FixOne));
    }

    // An optional '-', digits, and optionally '.' and more digits, any
    // number of them: the nearest raw value, halves away from zero. Nothing
    // when the text is not such a number or its magnitude rounds beyond
    // FixMax.
    [[nodiscard]] static constexpr std::optional<FixValue> FromDecimal(std::string_view text) noexcept;

    [[nodiscard]] constexpr Fixed Raw() const noexcept { return Raw_; }

    // raw / 2^22, exact: every Fixed is a double.
    [[nodiscard]] explicit constexpr operator double() const noexcept { return Raw_ / 4194304.0; }

    [[nodiscard]] friend constexpr FixValue operator+(FixValue a, FixValue b) noexcept { return FromRaw(WrapAdd(a.Raw_, b.Raw_)); }
    [[nodiscard]] friend constexpr FixValue operator-(FixValue a, FixValue b) noexcept { return FromRaw(WrapSub(a.Raw_, b.Raw_)); }
    [[nodiscard]] friend constexpr FixValue operator-(FixValue a) noexcept { return FromRaw(WrapNeg(a.Raw_)); }
    [[nodiscard]] friend constexpr FixValue operator*(FixValue a, FixValue b) noexcept { return FromRaw(FixMul(a.Raw_, b.Raw_)); }
    [[nodiscard]] friend constexpr FixValue operator/(FixValue a, FixValue b) noexcept { return FromRaw(FixDiv(a.Raw_, b.Raw_)); }
    constexpr FixValue& operator+=(FixValue b) noexcept { return *this = *this + b; }
    constexpr FixValue& operator-=(FixValue b) noexcept { return *this = *this - b; }
    constexpr FixValue& operator*=(FixValue b) noexcept { return *this = *this * b; }
    constexpr FixValue& operator/=(FixValue b) noexcept { return *this = *this / b; }

    friend constexpr auto operator<=>(FixValue, FixValue) noexcept = default;

private:
    Fixed Raw_ = 0;
};

constexpr std::optional<FixValue> FixValue::FromDecimal(std::string_view text) noexcept {
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    const auto allDigits = [](std::string_view digits) {
        for (const char c : digits) {
            if (c < '0' || c > '9') return false;
        }
        return true;
    };
    if (whole.empty() || !allDigits(whole) || !allDigits(fraction) || (point != std::string_view::npos && fraction.empty())) {
        return std::nullopt;
    }

    std::uint64_t integer = 0;
    for (const char c : whole) {
        integer = integer * 10 + static_cast<std::uint64_t>(c - '0');
        if (integer >= 512) return std::nullopt;
    }

    // The fraction's first 23 bits, by doubling its decimal digits 23 times:
    // each doubling carries the next bit out of the leading digit. The 23rd
    // bit is the half that rounds the 22 bits up (a tie rounds up too, away
    // from zero), whatever the digits left behind.
    std::uint32_t bits = 0;
    constexpr std::size_t MaxDigits = 1024;
    if (fraction.size() > MaxDigits) return std::nullopt;
    unsigned char digits[MaxDigits] = {};
    for (std::size_t i = 0; i < fraction.size(); ++i) digits[i] = static_cast<unsigned char>(fraction[i] - '0');
    for (int bit = 0; bit < FixFractionBits + 1; ++bit) {
        unsigned carry = 0;
        for (std::size_t i = fraction.size(); i-- > 0;) {
            const unsigned doubled = digits[i] * 2u + carry;
            digits[i] = static_cast<unsigned char>(doubled % 10);
            carry = doubled / 10;
        }
        bits = (bits << 1) | carry;
    }
    const std::uint64_t magnitude = (integer << FixFractionBits) + (bits >> 1) + (bits & 1u);
    if (magnitude > static_cast<std::uint64_t>(FixMax)) return std::nullopt;
    const auto raw = static_cast<Fixed>(magnitude);
    return FromRaw(negative ? WrapNeg(raw) : raw);
}

// 1.5_fix, 0.1_fix, 3_fix: the literal's digits converted at compile time,
// as FromDecimal does; a literal out of range or with an exponent, a
// separator or another base does not compile. A negative value is the
// negation of a literal, -0.5_fix.
template <char... Characters>
consteval FixValue operator""_fix() {
    constexpr char text[] = {Characters...};
    const std::optional<FixValue> value = FixValue::FromDecimal(std::string_view(text, sizeof text));
    if (!value) throw "not a decimal number from 0 to 511.9999997 (FixMax)";
    return *value;
}
