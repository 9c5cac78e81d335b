#pragma once
// plasma: a plasma cloud by recursive midpoint subdivision of the screen. The
// screen is the working store: a pixel of value 0 is not set yet, every value
// drawn lies in 1..255, and every value used is read back with GetPixel.
//
// The coordinate rules are 16-bit: differences and sums are unsigned 16-bit
// numbers and the displacement and the new value are signed 16-bit numbers.

#include <cstdint>

#include "fixmath/FixRandom.h"
#include "machine/Platform.h"
#include "machine/Screen.h"

// b - a as an unsigned 16-bit number.
constexpr std::uint16_t Difference16(std::int16_t a, std::int16_t b) {
    return static_cast<std::uint16_t>(static_cast<std::uint16_t>(b) - static_cast<std::uint16_t>(a));
}

// (a + b) div 2, the sum taken as an unsigned 16-bit number and shifted right.
constexpr std::int16_t Midpoint16(std::int16_t a, std::int16_t b) {
    const auto sum = static_cast<std::uint16_t>(static_cast<std::uint16_t>(a) + static_cast<std::uint16_t>(b));
    return static_cast<std::int16_t>(sum >> 1);
}

// The value of an edge's midpoint: the average of its ends, halves rounded up,
// plus a displacement r rem (2t + 1) - t drawn from the generator, where t is
// the edge's extent plus one. The remainder has the sign of r, so on the
// screen the displacement lies in -3t..t. Clamped to 1..255.
constexpr std::uint8_t EdgeValue(std::uint8_t end1, std::uint8_t end2, std::uint16_t t, std::int32_t r) {
    // 2t + 1 is formed in 16 bits and widened with its sign. The remainder is
    // taken in 64 bits so that a divisor of -1 gives 0 instead of trapping on
    // r = -2^31; every other remainder is the 32-bit one.
    const std::int32_t divisor = static_cast<std::int16_t>(static_cast<std::uint16_t>(2 * t + 1));
    const auto remainder = static_cast<std::int32_t>(std::int64_t{r} % divisor);
    const auto displacement = static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(remainder) - t));
    const auto average = static_cast<std::uint16_t>((end2 + end1 + 1) / 2);
    const auto value = static_cast<std::int16_t>(static_cast<std::uint16_t>(average + static_cast<std::uint16_t>(displacement)));
    if (value < 1) return 1;
    if (value > 255) return 255;
    return static_cast<std::uint8_t>(value);
}

// Sets the midpoint (xm, ym) of the edge from (x1, y1) to (x2, y2) if it is
// still 0; a set pixel draws no random number.
inline void EdgeMidpoint(std::int16_t x1, std::int16_t y1, std::int16_t xm, std::int16_t ym, std::int16_t x2,
                         std::int16_t y2) {
    if (GetPixel(xm, ym) != 0) return;
    const auto t = static_cast<std::uint16_t>(Difference16(x1, x2) + Difference16(y1, y2) + 1);
    const std::int32_t r = RandomLong();
    PutPixel(xm, ym, EdgeValue(GetPixel(x1, y1), GetPixel(x2, y2), t, r));
}

// Fills the edges and the inside of the rectangle whose four corners are set.
// It is split while either side spans two or more steps: the edge midpoints
// top, right, bottom, left, then the centre from the four corners alone
// (written even over a set pixel), then the four quarters depth first. On the
// whole screen the recursion is ten calls deep, counting the first. Anything
// but a rectangle on the screen with its corners in order is left alone: a
// reversed one would split into itself without end.
inline void Subdivide(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
    if (!(0 <= x1 && x1 <= x2 && x2 < ScreenWidth && 0 <= y1 && y1 <= y2 && y2 < ScreenHeight)) return;
    if (Difference16(x1, x2) < 2 && Difference16(y1, y2) < 2) return;
    const std::int16_t xm = Midpoint16(x1, x2);
    const std::int16_t ym = Midpoint16(y1, y2);
    EdgeMidpoint(x1, y1, xm, y1, x2, y1);
    EdgeMidpoint(x2, y1, x2, ym, x2, y2);
    EdgeMidpoint(x1, y2, xm, y2, x2, y2);
    EdgeMidpoint(x1, y1, x1, ym, x1, y2);
    const int cornerSum = GetPixel(x1, y2) + GetPixel(x2, y2) + GetPixel(x2, y1) + GetPixel(x1, y1);
    PutPixel(xm, ym, static_cast<std::uint8_t>((cornerSum + 2) / 4));
    Subdivide(x1, y1, xm, ym);
    Subdivide(xm, y1, x2, ym);
    Subdivide(xm, ym, x2, y2);
    Subdivide(x1, ym, xm, y2);
}

// The drawing on a freshly cleared graphics screen: the corners, top ones 255
// and bottom ones 1, then the whole screen subdivided. It makes no key check.
// It draws from the generator's current words; the program's picture is the
// one drawn from the initial words.
inline void DrawPlasma() {
    constexpr std::int16_t right = ScreenWidth - 1;
    constexpr std::int16_t bottom = ScreenHeight - 1;
    PutPixel(0, 0, 255);
    PutPixel(right, 0, 255);
    PutPixel(right, bottom, 1);
    PutPixel(0, bottom, 1);
    Subdivide(0, 0, right, bottom);
}

// plasma, a program with a drawing of its own: its picture is the one drawn
// from the generator's initial words, which it sets first (they are the
// words the generator holds from load).
struct Plasma {
    static constexpr const char* Name = "plasma";
    static constexpr const char* Draws =
        "a plasma cloud: the screen split into ever smaller rectangles, each edge's midpoint the average of its ends plus a random displacement that grows with the edge";

    static void Draw() {
        SetRandom(RandomInitialState, RandomInitialMultiplier, RandomInitialIncrement);
        DrawPlasma();
    }
};
