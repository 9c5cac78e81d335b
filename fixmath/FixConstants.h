#pragma once
// Every constant of FixMath and CxMath that is written as a literal: the
// seeds the tables are built from, and pi, pi/2 and 1/sqrt(2) as raw values.
// Unlike the table variables (FixPi, FixHalfPi, ...), which hold 0 until
// FixMathInit has run, these can be read at any time.

#include <cstdint>

#include "fixmath/Fixed.h"

// The seeds of the tables.
inline constexpr std::uint32_t FixPiSeed = 0xC90FDAA2;     // pi * 2^30
inline constexpr std::uint32_t FixInvPiSeed = 0x517CC1B8;  // 2^32 / pi, rounded up
inline constexpr std::uint32_t FixESeed = 0xADF85459;      // e * 2^30, rounded
inline constexpr std::uint32_t FixInvESeed = 0x5E2D58D9;   // 2^32 / e, rounded

// pi and pi/2 truncated from the pi seed, the values FixMathInit gives FixPi
// and FixHalfPi.
inline constexpr Fixed PiLiteral = static_cast<Fixed>(FixPiSeed >> 8);      // 0x00C90FDA
inline constexpr Fixed HalfPiLiteral = static_cast<Fixed>(FixPiSeed >> 9);  // 0x006487ED
inline constexpr Fixed MinusHalfPiLiteral = -HalfPiLiteral;                  // 0xFF9B7813
inline constexpr Fixed MinusPiLiteral = -PiLiteral;                          // 0xFF36F026

// 1/sqrt(2), truncated.
inline constexpr Fixed FixInvSqrt2 = 0x002D413C;
