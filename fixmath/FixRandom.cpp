#include "fixmath/FixRandom.h"

namespace {

std::uint32_t State = RandomInitialState;
std::uint32_t Multiplier = RandomInitialMultiplier;
std::uint32_t Increment = RandomInitialIncrement;

// Unsigned 32-bit arithmetic keeps the low half of the product and wraps the sum.
std::uint32_t Step() {
    State = Multiplier * State + Increment;
    return State;
}

}  // namespace

const std::uint32_t& RandomState = State;
const std::uint32_t& RandomMultiplier = Multiplier;
const std::uint32_t& RandomIncrement = Increment;

std::int32_t RandomLong() noexcept { return static_cast<std::int32_t>(Step()); }

Fixed FixRandom() noexcept { return static_cast<Fixed>(Step() >> 10); }

void SetRandom(std::uint32_t seed, std::uint32_t multiplier, std::uint32_t increment) noexcept {
    State = seed;
    Multiplier = multiplier;
    Increment = increment;
}
