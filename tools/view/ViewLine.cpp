/*
 * Turns a view into one line of text and such a line back into a view. ParseViewLine splits the
 * line at its colons, takes the cap, rotation and colours out first, and then reads the rest as a
 * cloud, a typed centre and width, or raw corners; each way ends in ViewProblem, so a view that is
 * returned can be drawn. ViewLine writes the corners in hexadecimal, which is exact, and adds the
 * centre and width as decimals for people. The parser makes those decimals again with the same
 * functions and compares the text, so writer and parser must change together.
 */
#include "tools/view/ViewLine.h"

#include <array>
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>
#include <span>
#include <vector>

#include "tools/view/WideNumber.h"

namespace {

// RawAsDecimal multiplies by this before it divides, and prints the quotient and remainder by it,
// so its zeros must agree with the %07llu there.
constexpr std::int64_t DecimalScale = 10'000'000;  // seven decimals
// The largest whole part a decimal on the plane may have.
constexpr std::int64_t PlaneBound = 512;

// Empty parts are kept, so the result has at least one part: "a::b" gives "a", "" and "b", and ""
// gives one empty part. Callers rely on this when they read the first part unasked. The parts
// point into the caller's text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        const auto at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) return parts;
        text.remove_prefix(at + 1);
    }
}

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view space = " \t\r\n";
    const auto first = text.find_first_not_of(space);
    // Text of blanks alone has no first character to cut from; past this test the search from the
    // end finds one too.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// One raw part: up to eight hexadecimal digits (more only as leading zeros),
// optionally after 0x.
std::optional<Fixed> ParseRaw(std::string_view text, std::string& problem) {
    if (text.starts_with("0x") || text.starts_with("0X")) text.remove_prefix(2);
    // from_chars stops at the first character it can't read and keeps what came before, so the
    // digits are all checked here; a sign or a blank is refused as well.
    if (text.empty() || text.find_first_not_of("0123456789abcdefABCDEF") != std::string_view::npos) {
        problem = "'" + PrintableText(text) + "' is not a raw value: write up to 8 hexadecimal digits, as ff800000 for -2";
        return std::nullopt;
    }
    // Digits are counted from the first that is not zero: 000ff800000 has 11 digits but 8 that
    // count, and passes. A part of zeros alone has none and is 0.
    const auto significant = text.find_first_not_of('0');
    if (significant != std::string_view::npos && text.size() - significant > 8) {
        problem = "'" + PrintableText(text) + "' is outside 32 bits: a raw value has at most 8 hexadecimal digits";
        return std::nullopt;
    }
    std::uint64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value, 16);
    // Through 32 unsigned bits, so the top digit carries the sign: ff800000 becomes -8388608,
    // which at 22 fraction bits is -2.
    return static_cast<Fixed>(static_cast<std::uint32_t>(value));
}

std::optional<Complex> ParseCorner(std::string_view text, std::string_view which, std::string& problem) {
    const auto parts = Split(text, ',');
    if (parts.size() != 2) {
        problem = "the " + std::string(which) + " corner '" + PrintableText(text) + "' is not two raw values RE,IM";
        return std::nullopt;
    }
    const auto re = ParseRaw(parts[0], problem);
    if (!re) return std::nullopt;
    const auto im = ParseRaw(parts[1], problem);
    if (!im) return std::nullopt;
    return Complex{*re, *im};
}

// A wide view's corner: four parts of exactly 16 hexadecimal digits
// (Fixed64) or 32 (Fixed128), given as Fixed128 parts.
std::optional<ViewFormat> WideFormatOf(std::string_view part) {
    // The prefix is not a digit, so 0x with 16 digits after it still names Fixed64. Any length but
    // 16 or 32 leaves the part to ParseRaw.
    if (part.starts_with("0x") || part.starts_with("0X")) part.remove_prefix(2);
    if (part.size() == 16) return ViewFormat::Fixed64;
    if (part.size() == 32) return ViewFormat::Fixed128;
    return std::nullopt;
}

std::optional<Fixed128> ParseWideRaw(std::string_view text, ViewFormat format, std::string& problem) {
    if (text.starts_with("0x") || text.starts_with("0X")) text.remove_prefix(2);
    const std::size_t digits = format == ViewFormat::Fixed64 ? 16 : 32;
    // The length must be exact, leading zeros included, since it is the length that names the
    // format. Corners that mix 16 and 32 digits are refused here, part by part.
    if (text.size() != digits || text.find_first_not_of("0123456789abcdefABCDEF") != std::string_view::npos) {
        problem = "'" + PrintableText(text) + "' is not a raw value of " + (digits == 16 ? "64" : "128") + " bits: write all four parts in " +
                  std::to_string(digits) + " hexadecimal digits";
        return std::nullopt;
    }
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    // Sixteen digits fill the high half and leave the low half 0, which is a Fixed64 value times
    // 2^64. So 0040000000000000, or 2^54, is 1 with 54 fraction bits, and as 2^118 it is still 1
    // with the 118 of Fixed128.
    if (digits == 16) {
        std::from_chars(text.data(), text.data() + 16, high, 16);
    } else {
        std::from_chars(text.data(), text.data() + 16, high, 16);
        std::from_chars(text.data() + 16, text.data() + 32, low, 16);
    }
    return Fixed128{static_cast<std::int64_t>(high), low};
}

std::optional<DeepCorner> ParseWideCorner(std::string_view text, std::string_view which, ViewFormat format, std::string& problem) {
    const auto parts = Split(text, ',');
    if (parts.size() != 2) {
        problem = "the " + std::string(which) + " corner '" + PrintableText(text) + "' is not two raw values RE,IM";
        return std::nullopt;
    }
    const auto re = ParseWideRaw(parts[0], format, problem);
    if (!re) return std::nullopt;
    const auto im = ParseWideRaw(parts[1], format, problem);
    if (!im) return std::nullopt;
    return DeepCorner{*re, *im};
}

ParsedView Failure(std::string problem) { return ParsedView{std::nullopt, std::move(problem)}; }

// The last gate of the cloud and typed forms. The raster matters because a window whose steps are
// whole units on the screen can fall below one unit when drawn with more pixels.
ParsedView Checked(const View& view, Raster drawnAt = ScreenRaster) {
    if (const auto problem = ViewProblem(view, drawnAt)) return Failure(std::string(*problem));
    return ParsedView{view, {}};
}

ParsedView ParseCloud(const View& own, std::span<const std::string_view> fields) {
    View view = own;
    // The program's name alone means its own view, the first cloud, with any rotation that was
    // taken from the line before.
    if (fields.empty()) return Checked(view);
    if (fields.size() > 1 || !fields[0].starts_with("cloud=")) {
        return Failure("a view of plasma is plasma:cloud=N, with N from 1 to 4294967295");
    }
    const std::string_view number = fields[0].substr(6);
    std::uint32_t cloud = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), cloud);
    // The end must be reached too, or 12x would pass as 12. A number past 32 bits, such as
    // 4294967296, comes back as an error and not as a wrapped value.
    if (number.empty() || error != std::errc{} || end != number.data() + number.size() || cloud < 1 || cloud > MaxCloud) {
        return Failure("'" + PrintableText(number) + "' is not a cloud number from 1 to 4294967295");
    }
    view.Cloud = cloud;
    return Checked(view);
}

// A decimal such as -0.5 in units of 2^-fractionBits, to the nearest unit,
// halves away from zero. The fraction's digits are doubled one bit at a time,
// so every digit written counts and nothing passes through floating point.
std::optional<std::int64_t> NearestUnits(std::string_view text, int fractionBits, std::string& problem) {
    // Quoted before the sign is cut off, so that the message shows the number as it was typed.
    const std::string quoted = "'" + PrintableText(text) + "'";
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) text.remove_prefix(1);
    const auto dot = text.find('.');
    const std::string_view whole = text.substr(0, dot);
    const std::string_view fraction = dot == std::string_view::npos ? std::string_view{} : text.substr(dot + 1);
    const auto digitsOnly = [](std::string_view digits) { return digits.find_first_not_of("0123456789") == std::string_view::npos; };
    // Digits are needed on both sides of a point: .5 and 5. are refused, while 5 alone is taken.
    if (whole.empty() || !digitsOnly(whole) || !digitsOnly(fraction) || (dot != std::string_view::npos && fraction.empty())) {
        problem = quoted + " is not a decimal number such as -0.5";
        return std::nullopt;
    }
    // For a whole part of zeros the search finds nothing, and std::min turns that into an empty
    // text, which from_chars leaves at 0.
    const std::string_view significant = whole.substr(std::min(whole.find_first_not_of('0'), whole.size()));
    std::int64_t units = 0;
    std::from_chars(significant.data(), significant.data() + significant.size(), units);
    // The length is tested as well because from_chars leaves units at 0 when the digits overflow
    // it. 512.5 passes here, as only the whole part is compared; as a centre it is refused later,
    // by the test of the corners.
    if (significant.size() > 4 || units > PlaneBound) {
        problem = quoted + " lies outside the plane, which spans -512 to 512";
        return std::nullopt;
    }
    // The digits are the fraction still to be turned into bits. Each pass doubles them from the
    // last digit up, and the carry out of the first is the next bit. For 0.3 with 3 bits, "3"
    // becomes "6" with bit 0, "2" with bit 1 and "4" with bit 0, so units is binary 010, or 2, as
    // 0.3 * 8 = 2.4.
    std::string digits(fraction);
    for (int bit = 0; bit < fractionBits; ++bit) {
        int carry = 0;
        for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
            const int doubled = (*digit - '0') * 2 + carry;
            *digit = static_cast<char>('0' + doubled % 10);
            carry = doubled / 10;
        }
        units = units * 2 + carry;
    }
    // What is left is the part below one unit, and a first digit of 5 or more means half a unit or
    // more. The sign goes on after the rounding, which is what takes halves away from zero on both
    // sides.
    if (!digits.empty() && digits[0] >= '5') ++units;
    return negative ? -units : units;
}

// PROGRAM:centre=RE+IMi:width=W. The centre is taken to the nearest half raw
// unit, the width to the nearest raw unit, and the height is the width times
// the program's own view's height over its width, to the nearest raw unit;
// the left and bottom corners lie half the extents from the centre, rounded
// down where that falls between units.
ParsedView ParseCentreAndWidth(const View& own, std::span<const std::string_view> fields, Raster drawnAt) {
    constexpr std::string_view form = "a typed view is PROGRAM:centre=RE+IMi:width=W, as zsqr:centre=-0.5+0.1i:width=0.5";
    if (fields.size() != 2 || !fields[0].starts_with("centre=") || !fields[1].starts_with("width=")) return Failure(std::string(form));
    const std::string_view centre = fields[0].substr(7);
    // The last sign parts the two numbers, because the real part may have its own: in -0.5+0.1i it
    // is the plus. A last sign at the very start means there is only one number, as in -0.5i.
    const auto sign = centre.find_last_of("+-");
    if (!centre.ends_with('i') || sign == std::string_view::npos || sign == 0) {
        return Failure("the centre '" + PrintableText(centre) + "' is not RE+IMi, as -0.5+0.1i");
    }
    std::string problem;
    // One fraction bit more than a raw value has, so re and im count half units. A centre is half
    // the sum of two corners and can fall between two units.
    const auto re = NearestUnits(centre.substr(0, sign), FixFractionBits + 1, problem);
    if (!re) return Failure("the centre's real part " + problem);
    const auto im = NearestUnits(centre.substr(sign, centre.size() - 1 - sign), FixFractionBits + 1, problem);
    if (!im) return Failure("the centre's imaginary part " + problem);
    const auto width = NearestUnits(fields[1].substr(6), FixFractionBits, problem);
    if (!width) return Failure("the width " + problem);
    if (*width <= 0) return Failure("the width must be at least one raw unit, 2^-22");
    if (*width > MaxViewExtent) return Failure("the window is wider or taller than 32 bits can step across");
    const auto ownWidth = static_cast<std::uint64_t>(ViewWidth(own));
    const auto ownHeight = static_cast<std::uint64_t>(ViewHeight(own));
    // Adding half the divisor before dividing rounds to the nearest unit: for a width of 10 and an
    // own view 4 wide and 3 high, (2 * 10 * 3 + 4) / 8 = 8, where the exact height is 7.5. With
    // extents up to MaxViewExtent the products fit 64 bits.
    const auto height = static_cast<std::int64_t>((2 * static_cast<std::uint64_t>(*width) * ownHeight + ownWidth) / (2 * ownWidth));
    // In half units the left edge is the centre less the whole width, and halving that gives raw
    // units. With re = -1 and a width of 2 it is LowerHalf(-3) = -2. The right edge is then left
    // plus width, so the width stays exact whichever way this rounds.
    const std::int64_t left = LowerHalf(*re - *width);
    const std::int64_t bottom = LowerHalf(*im - height);
    const std::int64_t corners[] = {left, left + *width, bottom, bottom + height};
    // Tested while still 64 bits wide: the casts to Fixed below would wrap a corner past the edge
    // round to the other side of the plane.
    for (const std::int64_t corner : corners) {
        if (corner < std::numeric_limits<Fixed>::min() || corner > std::numeric_limits<Fixed>::max()) {
            return Failure("the window reaches past the edge of the plane, which spans -512 to 512");
        }
    }
    // Starting from own keeps the program and the cap, rotation and colours already read from the
    // line.
    View view = own;
    view.TopLeft = {static_cast<Fixed>(left), static_cast<Fixed>(bottom + height)};
    view.BottomRight = {static_cast<Fixed>(left + *width), static_cast<Fixed>(bottom)};
    return Checked(view, drawnAt);
}

// NearestUnits at any width up to 119 fraction bits.
std::optional<WideNumber> NearestWideUnits(std::string_view text, int fractionBits, std::string& problem) {
    const std::string quoted = "'" + PrintableText(text) + "'";
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) text.remove_prefix(1);
    const auto dot = text.find('.');
    const std::string_view whole = text.substr(0, dot);
    const std::string_view fraction = dot == std::string_view::npos ? std::string_view{} : text.substr(dot + 1);
    const auto digitsOnly = [](std::string_view digits) { return digits.find_first_not_of("0123456789") == std::string_view::npos; };
    if (whole.empty() || !digitsOnly(whole) || !digitsOnly(fraction) || (dot != std::string_view::npos && fraction.empty())) {
        problem = quoted + " is not a decimal number such as -0.5";
        return std::nullopt;
    }
    const std::string_view significant = whole.substr(std::min(whole.find_first_not_of('0'), whole.size()));
    std::int64_t wholeUnits = 0;
    std::from_chars(significant.data(), significant.data() + significant.size(), wholeUnits);
    if (significant.size() > 4 || wholeUnits > PlaneBound) {
        problem = quoted + " lies outside the plane, which spans -512 to 512";
        return std::nullopt;
    }
    // The same doubling as in NearestUnits, but 512 with 119 fraction bits is 2^128, far past what
    // an int64_t holds.
    WideNumber units = WideNumber::Of(wholeUnits);
    std::string digits(fraction);
    for (int bit = 0; bit < fractionBits; ++bit) {
        int carry = 0;
        for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
            const int doubled = (*digit - '0') * 2 + carry;
            *digit = static_cast<char>('0' + doubled % 10);
            carry = doubled / 10;
        }
        units = units.Times(2) + WideNumber::Of(carry);
    }
    if (!digits.empty() && digits[0] >= '5') units = units + WideNumber::Of(1);
    return negative ? -units : units;
}

// ParseCentreAndWidth's rule in the wide format F, on wide integers.
template <class F>
ParsedView ParseWideCentreAndWidth(const View& own, std::span<const std::string_view> fields) {
    constexpr bool is64 = std::same_as<F, Fixed64>;
    constexpr int fractionBits = is64 ? Fix64FractionBits : Fix128FractionBits;
    constexpr int bits = is64 ? 64 : 128;
    // The form is not tested again: the caller must have made sure of two fields, centre= with a
    // sign inside it and an i at its end, and width=. Without a sign the substr calls below would
    // cut at a place that was never found.
    const std::string_view centre = fields[0].substr(7);
    const auto sign = centre.find_last_of("+-");
    std::string problem;
    const auto re = NearestWideUnits(centre.substr(0, sign), fractionBits + 1, problem);
    if (!re) return Failure("the centre's real part " + problem);
    const auto im = NearestWideUnits(centre.substr(sign, centre.size() - 1 - sign), fractionBits + 1, problem);
    if (!im) return Failure("the centre's imaginary part " + problem);
    const auto width = NearestWideUnits(fields[1].substr(6), fractionBits, problem);
    if (!width) return Failure("the width " + problem);
    // A width below half a unit of Fixed64 rounds to 0 and fails here, but that failure is not
    // shown, since the caller goes on to Fixed128. This is why the text speaks of 128 bits alone.
    if (!(WideNumber{} < *width)) return Failure("the width must be at least one raw unit of 128 bits, 2^-118");
    // The highest raw value of the format, 2^63 - 1 or 2^127 - 1. It bounds the width here and the
    // corners below.
    const WideNumber highest = WideNumber::Power(bits - 1) - WideNumber::Of(1);
    if (highest < *width) return Failure(is64 ? "the window is wider or taller than 64 bits can step across" : "the window is wider or taller than 128 bits can step across");
    const auto ownWidth = static_cast<std::uint32_t>(ViewWidth(own));
    const auto ownHeight = static_cast<std::uint32_t>(ViewHeight(own));
    // Rounded to the nearest unit by the same half-divisor rule as the 32-bit height. Twice an own
    // extent must fit 32 unsigned bits, which holds up to MaxViewExtent.
    const WideNumber height = (width->Times(2 * ownHeight) + WideNumber::Of(ownWidth)).DividedBy(2 * ownWidth);
    const WideNumber left = (*re - *width).ShiftedRight(1);
    const WideNumber bottom = (*im - height).ShiftedRight(1);
    const WideNumber corners[] = {left, left + *width, bottom, bottom + height};
    for (const WideNumber& corner : corners) {
        if (corner < -WideNumber::Power(bits - 1) || highest < corner) {
            return Failure("the window reaches past the edge of the plane, which spans -512 to 512");
        }
    }
    const auto part = [](const WideNumber& n) {
        const Fixed128 value = n.Low128();
        // A Fixed64 result lies in the low 64 bits of the wide integer, while a DeepCorner keeps
        // it in the high half, so it is moved up there and the low half set to 0.
        if constexpr (is64) return Fixed128{static_cast<std::int64_t>(value.Low), 0};
        return value;
    };
    View view = own;
    view.Format = is64 ? ViewFormat::Fixed64 : ViewFormat::Fixed128;
    view.DeepTopLeft = {part(left), part(bottom + height)};
    view.DeepBottomRight = {part(left + *width), part(bottom)};
    return Checked(view);
}

// Whether a typed view's steps across the screen are at least 2^TypedStepBits raw units.
constexpr std::int64_t TypedStepUnits = std::int64_t{1} << TypedStepBits;

template <class F>
bool FineEnough(const View& view) {
    const ComplexOf<F> topLeft = CornerIn<F>(view.DeepTopLeft);
    const ComplexOf<F> bottomRight = CornerIn<F>(view.DeepBottomRight);
    const ComplexOf<F> steps = DeepSteps(DeepDef<F>{topLeft, bottomRight, F{}, {}, 0}, ScreenRaster);
    F units{};
    if constexpr (std::same_as<F, Fixed64>) {
        units = Fixed64{TypedStepUnits};
    } else {
        // The same count of raw units as for Fixed64, but here one raw unit is the lowest bit of
        // Low.
        units = Fixed128{0, static_cast<std::uint64_t>(TypedStepUnits)};
    }
    // Rows go down the plane, so the row step is negative and is turned round before it is
    // compared. Both steps must reach the limit.
    return !(steps.Re < units) && !(WrapNeg(steps.Im) < units);
}

// A typed view of a program with a deep form: the narrowest format whose
// steps across the screen are at least 2^TypedStepBits raw units.
ParsedView ParseTypedInNarrowestFormat(const View& own, std::span<const std::string_view> fields) {
    // Tried at the screen's raster, as are the wide formats, so that the format chosen depends on
    // the typed numbers and not on the size drawn at.
    const ParsedView narrow = ParseCentreAndWidth(own, fields, ScreenRaster);
    if (narrow.Parsed) {
        // A view that 32 bits can draw is still passed over when its steps are only a few units,
        // because its typed centre and width would be rounded too coarsely; the wide formats then
        // read the same text again.
        if (ColumnStepOf(*narrow.Parsed) >= TypedStepUnits && RowStepOf(*narrow.Parsed) >= TypedStepUnits) return narrow;
    } else {
        // A refused line goes wider only when its width is what 32 bits
        // lack; any other mistake is the same in every format.
        std::string ignored;
        if (fields.size() != 2 || !fields[0].starts_with("centre=")) return narrow;
        const std::string_view centre = fields[0].substr(7);
        const auto sign = centre.find_last_of("+-");
        const bool form = fields[1].starts_with("width=") && !fields[1].starts_with("width=-") && centre.ends_with('i') &&
                          sign != std::string_view::npos && sign != 0;
        // The width is read once more to learn why the line was refused. If it gives columns of
        // TypedStepUnits or more, 32 bits were fine enough and the first message stands. One that
        // rounds to 0 is below the limit and goes on to the wide formats.
        const auto width = form ? NearestUnits(fields[1].substr(6), FixFractionBits, ignored) : std::nullopt;
        if (!width || *width >= TypedStepUnits * (ScreenWidth - 1)) return narrow;
    }
    const ParsedView wide64 = ParseWideCentreAndWidth<Fixed64>(own, fields);
    if (wide64.Parsed && FineEnough<Fixed64>(*wide64.Parsed)) return wide64;
    // The widest format has no FineEnough test, since nothing finer is left to try; its view need
    // only pass ViewProblem, or its message is the one given.
    return ParseWideCentreAndWidth<Fixed128>(own, fields);
}

// A whole number from `lowest` to `highest`, in decimal digits alone.
std::optional<int> DecimalIn(std::string_view text, int lowest, int highest) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars would take a minus for an int, and -0 would then pass as 0. A plus it refuses by
    // itself.
    if (text.empty() || text[0] == '-' || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    if (value < lowest || value > highest) return std::nullopt;
    return value;
}

// The step cap, rotation and colours that may follow any view, each at most
// once, moved out of `fields` into `view`; the reason when one is unsound.
std::optional<std::string> TakeCapAndColours(std::vector<std::string_view>& fields, View& view) {
    const bool plane = HasPlane(view.Program);
    // The keys met so far, each closed by a semicolon, as in "cap;rotation;", so that a second one
    // of the same name is found.
    std::string taken;
    std::vector<std::string_view> rest;
    for (const std::string_view field : fields) {
        const auto equals = field.find('=');
        const std::string_view key = field.substr(0, equals);
        // A key with no equals sign, as in :cap:, has an empty value and is refused with that
        // key's own message below.
        const std::string_view value = equals == std::string_view::npos ? std::string_view{} : field.substr(equals + 1);
        if (key != "cap" && key != "rotation" && key != "colours") {
            // Other fields keep their order, and the program's name stays first, so the caller can
            // go on reading them by position.
            rest.push_back(field);
            continue;
        }
        const std::string quoted = "'" + PrintableText(value) + "'";
        if (taken.find(std::string(key) + ";") != std::string::npos) return std::string(key) + "= is given twice";
        taken += std::string(key) + ";";
        // Rotation comes before the test for a plane because plasma has a palette to turn as well;
        // a cap or a scheme is refused for it.
        if (key == "rotation") {
            const auto rotation = DecimalIn(value, 0, 254);
            if (!rotation) return quoted + " is not a rotation from 0 to 254";
            view.Rotation = static_cast<std::uint8_t>(*rotation);
        } else if (!plane) {
            return "plasma has no " + std::string(key == "cap" ? "step cap" : "colour scheme");
        } else if (key == "cap") {
            const auto cap = DecimalIn(value, MinStepCap, MaxStepCap);
            if (!cap) return quoted + " is not a step cap from 2 to 65535";
            view.Cap = *cap;
        } else {
            const auto scheme = ColourSchemeNamed(value);
            if (!scheme) return quoted + " is no colour scheme: ramp, fire, ice, grey or stretch";
            view.Colours = *scheme;
        }
    }
    fields = rest;
    return std::nullopt;
}

// The step cap and colours where they are not the programs' own.
std::string CapAndColoursText(const View& view) {
    std::string text;
    // What is left out is what OwnView gives, so a line without these fields reads back as the
    // same view. The defaults here and in View must stay the same.
    if (view.Cap != MaxMapSteps) text += ":cap=" + std::to_string(view.Cap);
    if (view.Rotation != 0) text += ":rotation=" + std::to_string(view.Rotation);
    if (view.Colours != ColourScheme::Ramp) text += ":colours=" + std::string(NameOf(view.Colours));
    return text;
}

}  // namespace

namespace {

// The decimals a wide view's centre and width are written with: enough that
// one raw unit of the format shows.
int DecimalsOf(ViewFormat format) { return format == ViewFormat::Fixed64 ? 17 : 36; }

// numerator / 2^fractionBits to `decimals` decimals, rounded half away from zero.
std::string WideRawAsDecimal(WideNumber numerator, int fractionBits, int decimals) {
    const bool negative = numerator.Negative();
    // Rounding the magnitude and putting the sign back at the end is what takes halves away from
    // zero.
    if (negative) numerator = -numerator;
    WideNumber scaled = numerator;
    // The scaling comes before the division so that no digit is lost. It adds up to 120 bits, as
    // 10^36 is just under 2^120, and WideNumber must have room for them on top of the numerator.
    for (int i = 0; i < decimals; ++i) scaled = scaled.Times(10);
    scaled = (scaled + WideNumber::Power(fractionBits - 1)).ShiftedRightBy(fractionBits);
    std::string digits = scaled.Decimal();
    // Zeros in front guarantee one digit before the point: with 17 decimals a scaled 6 is filled
    // to 18 digits and becomes 0.00000000000000006.
    if (digits.size() < static_cast<std::size_t>(decimals) + 1) digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
    digits.insert(digits.size() - static_cast<std::size_t>(decimals), ".");
    // A negative value that rounds to zero is written without its minus.
    return (negative && scaled != WideNumber{} ? "-" : "") + digits;
}

// Leading zeros are always written, because WideFormatOf tells the format from the number of
// digits. A Fixed64 part is its high half alone, just as ParseWideRaw stores it.
std::string WideHex(Fixed128 raw, ViewFormat format) {
    std::array<char, 33> text{};
    if (format == ViewFormat::Fixed64) {
        std::snprintf(text.data(), text.size(), "%016llx", static_cast<unsigned long long>(raw.High));
    } else {
        std::snprintf(text.data(), text.size(), "%016llx%016llx", static_cast<unsigned long long>(raw.High),
                      static_cast<unsigned long long>(raw.Low));
    }
    return text.data();
}

// The four corner parts in the view's format, with `between` between them.
std::string CornerParts(const View& view, std::string_view comma, std::string_view colon) {
    // The caller chooses the separators: ViewLine passes the comma and colon that ParseViewLine
    // splits at, PictureFileStem a dash for both.
    if (view.Format == ViewFormat::Fixed32) {
        return Hex(view.TopLeft.Re) + std::string(comma) + Hex(view.TopLeft.Im) + std::string(colon) + Hex(view.BottomRight.Re) +
               std::string(comma) + Hex(view.BottomRight.Im);
    }
    return WideHex(view.DeepTopLeft.Re, view.Format) + std::string(comma) + WideHex(view.DeepTopLeft.Im, view.Format) +
           std::string(colon) + WideHex(view.DeepBottomRight.Re, view.Format) + std::string(comma) +
           WideHex(view.DeepBottomRight.Im, view.Format);
}

}  // namespace

// The corners are added but not halved; one fraction bit more in the conversion does the halving,
// so no half unit is lost. Wide corners of either format are held as Fixed128 parts, hence the
// 128-bit fraction count for both. ParseViewLine compares its notes with this text, so a change in
// digits or signs makes lines already copied fail.
std::string CentreText(const View& view) {
    if (view.Format != ViewFormat::Fixed32) {
        const int decimals = DecimalsOf(view.Format);
        const WideNumber re = WideNumber::Of(view.DeepTopLeft.Re) + WideNumber::Of(view.DeepBottomRight.Re);
        const WideNumber im = WideNumber::Of(view.DeepTopLeft.Im) + WideNumber::Of(view.DeepBottomRight.Im);
        const std::string imText = WideRawAsDecimal(im, Fix128FractionBits + 1, decimals);
        return "centre=" + WideRawAsDecimal(re, Fix128FractionBits + 1, decimals) + (imText.starts_with('-') ? "" : "+") + imText + "i";
    }
    // Widened before adding, as two 32-bit corners near the same edge of the plane add up to more
    // than 32 bits hold.
    const std::int64_t re = std::int64_t{view.TopLeft.Re} + view.BottomRight.Re;
    const std::int64_t im = std::int64_t{view.TopLeft.Im} + view.BottomRight.Im;
    const std::string imText = RawAsDecimal(im, FixFractionBits + 1);
    // A minus comes with the number itself, so the plus is added only where the text has none; the
    // parser needs a sign between the parts.
    return "centre=" + RawAsDecimal(re, FixFractionBits + 1) + (imText.starts_with('-') ? "" : "+") + imText + "i";
}

// The difference of two corners is a whole number of raw units, so this uses the plain fraction
// count, without the extra bit of CentreText.
std::string WidthText(const View& view) {
    if (view.Format != ViewFormat::Fixed32) {
        const WideNumber width = WideNumber::Of(view.DeepBottomRight.Re) - WideNumber::Of(view.DeepTopLeft.Re);
        return "width=" + WideRawAsDecimal(width, Fix128FractionBits, DecimalsOf(view.Format));
    }
    return "width=" + RawAsDecimal(ViewWidth(view), FixFractionBits);
}

// Negative values are written in two's complement, as ParseRaw reads them: -8388608 gives
// ff800000. The ninth character is the closing zero.
std::string Hex(Fixed raw) {
    std::array<char, 9> text{};
    std::snprintf(text.data(), text.size(), "%08x", static_cast<unsigned>(static_cast<std::uint32_t>(raw)));
    return text.data();
}

std::string RawAsDecimal(std::int64_t numerator, int fractionBits) {
    const bool negative = numerator < 0;
    // Negated as an unsigned number, since the lowest int64_t has no positive counterpart and
    // negating it signed would overflow.
    const std::uint64_t magnitude = negative ? 0u - static_cast<std::uint64_t>(numerator) : static_cast<std::uint64_t>(numerator);
    const std::uint64_t unit = std::uint64_t{1} << fractionBits;
    // Half a unit is added so that the shift rounds to the nearest: a numerator of 1 with 22
    // fraction bits gives 12097152 / 4194304, cut to 2, and prints 0.0000002. The product must fit
    // 64 bits; a sum of two corners, at most 2^32 in size, gives about 4.3e16.
    const std::uint64_t scaled = (magnitude * DecimalScale + unit / 2) >> fractionBits;
    std::array<char, 40> text{};
    std::snprintf(text.data(), text.size(), "%s%llu.%07llu", negative && scaled != 0 ? "-" : "",
                  static_cast<unsigned long long>(scaled / DecimalScale), static_cast<unsigned long long>(scaled % DecimalScale));
    return text.data();
}

// The name, the two corners, then the centre and width as notes, and last the settings that differ
// from the program's own. ParseViewLine counts on the corners coming right after the name, while
// the settings may stand anywhere behind it.
std::string ViewLine(const View& view) {
    const std::string name(ProgramNameOf(view.Program));
    if (!HasPlane(view.Program)) return name + ":cloud=" + std::to_string(view.Cloud) + CapAndColoursText(view);
    return name + ":" + CornerParts(view, ",", ":") + ":" + CentreText(view) + ":" + WidthText(view) + CapAndColoursText(view);
}

ParsedView ParseViewLine(std::string_view line, Raster drawnAt, ViewFormats formats) {
    line = Trimmed(line);
    if (line.empty()) return Failure("the view is empty: give PROGRAM:TOPLEFT:BOTTOMRIGHT, as the C key prints it");
    auto fields = Split(line, ':');
    const auto program = ProgramIndexNamed(fields[0]);
    if (!program) return Failure("'" + PrintableText(fields[0]) + "' is no program's name");
    View own = OwnView(*program);
    // The settings go into own before the forms are told apart, because every form below starts
    // from own and so carries them. What is left in fields is then the view's place alone.
    if (auto problem = TakeCapAndColours(fields, own)) return Failure(std::move(*problem));
    // Taken only now, since TakeCapAndColours puts a new list into fields and a span made earlier
    // would point at the old one.
    const std::span<const std::string_view> rest = std::span(fields).subspan(1);
    if (!HasPlane(*program)) return ParseCloud(own, rest);
    // The own view is checked as well, because the raster or the cap taken from the line may not
    // suit it.
    if (rest.empty()) return Checked(own, drawnAt);
    if (rest[0].starts_with("centre=") || rest[0].starts_with("width=")) {
        if (formats == ViewFormats::All && HasDeepForm(*program)) return ParseTypedInNarrowestFormat(own, rest);
        return ParseCentreAndWidth(own, rest, drawnAt);
    }
    // Two corners, and after them at most a centre and a width.
    if (rest.size() < 2 || rest.size() > 4) {
        return Failure("a view is PROGRAM:RE,IM:RE,IM with the top-left and bottom-right corners in raw hexadecimal");
    }
    std::string problem;
    View view = own;
    // The first part of the first corner decides the format for all four. Where wide formats are
    // not asked for, a 16-digit part goes to ParseCorner, which refuses it if more than 8 of its
    // digits count.
    const std::optional<ViewFormat> wide = formats == ViewFormats::All ? WideFormatOf(Split(rest[0], ',')[0]) : std::nullopt;
    if (wide) {
        const auto topLeft = ParseWideCorner(rest[0], "top-left", *wide, problem);
        if (!topLeft) return Failure(problem);
        const auto bottomRight = ParseWideCorner(rest[1], "bottom-right", *wide, problem);
        if (!bottomRight) return Failure(problem);
        view.Format = *wide;
        view.DeepTopLeft = *topLeft;
        view.DeepBottomRight = *bottomRight;
    } else {
        const auto topLeft = ParseCorner(rest[0], "top-left", problem);
        if (!topLeft) return Failure(problem);
        const auto bottomRight = ParseCorner(rest[1], "bottom-right", problem);
        if (!bottomRight) return Failure(problem);
        view.TopLeft = *topLeft;
        view.BottomRight = *bottomRight;
    }
    // Checked before the notes, so that a bad window is reported as such and not as a note that
    // does not match.
    if (const auto unsound = ViewProblem(view, drawnAt)) return Failure(std::string(*unsound));
    for (const std::string_view note : rest.subspan(2)) {
        const bool isCentre = note.starts_with("centre=");
        const std::string expected = isCentre ? CentreText(view) : WidthText(view);
        if (!isCentre && !note.starts_with("width=")) {
            return Failure("'" + PrintableText(note) + "' is neither centre=RE+IMi nor width=W");
        }
        // Compared letter by letter, with every decimal ViewLine writes: after corners, width=0.5
        // is refused where the text would be width=0.5000000. A note can therefore never move the
        // view, and a line whose corners or decimals were edited alone is caught.
        if (note != expected) {
            return Failure("'" + PrintableText(note) + "' does not match the corners, which make " + expected +
                           " (the hexadecimal corners are the view)");
        }
    }
    return ParsedView{view, {}};
}

// The stem holds the program and the cloud or exact corners. Views that differ only in cap,
// rotation or colours share one stem, so a caller that needs them apart must add to it.
std::string PictureFileStem(const View& view) {
    const std::string name(ProgramNameOf(view.Program));
    if (!HasPlane(view.Program)) return name + "-cloud-" + std::to_string(view.Cloud);
    return name + "-" + CornerParts(view, "-", "-");
}
