#pragma once
// Start-up of CxMath, run after FixMathInit. CxMath keeps no data, so there
// is nothing to do.

constexpr void CxMathInit() noexcept {}
