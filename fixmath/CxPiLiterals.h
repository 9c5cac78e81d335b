#pragma once
// pi and pi/2 as literal raw values. The complex functions use these rather
// than FixMath's pi variables, which hold 0 until FixMathInit has run.

#include "fixmath/Fixed.h"

inline constexpr Fixed PiLiteral = 0x00C90FDA;
inline constexpr Fixed HalfPiLiteral = 0x006487ED;
inline constexpr Fixed MinusHalfPiLiteral = -0x006487ED;  // 0xFF9B7813
inline constexpr Fixed MinusPiLiteral = -0x00C90FDA;      // 0xFF36F026
