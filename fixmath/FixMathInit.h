#pragma once
// Start-up of FixMath. Its tables and constants are compile-time constants,
// so there is nothing to do; programs call it first all the same.

constexpr void FixMathInit() noexcept {}
