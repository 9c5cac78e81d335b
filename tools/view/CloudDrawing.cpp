/*
 * Finds the generator's state before a cloud by composing linear maps, draws the cloud on the
 * platform's screen and can copy it out. OneCloud learns the map of one cloud by drawing two, and
 * CloudSeed applies it n - 1 times by repeated squaring. Those trial drawings overwrite the screen
 * and the generator, so DrawCloudOnScreen needs the seed before it sets up either.
 */
#include "tools/view/CloudDrawing.h"

#include "fixmath/FixRandom.h"
#include "programs/plasma.h"
#include "machine/Screen.h"

namespace {

// state -> Times * state + Plus (mod 2^32): what some steps of the generator
// do to its state.
struct StateMap {
    std::uint32_t Times = 1;
    std::uint32_t Plus = 0;
};

constexpr StateMap Then(StateMap first, StateMap second) {
    return {second.Times * first.Times, second.Times * first.Plus + second.Plus};
}

constexpr std::uint32_t Apply(StateMap map, std::uint32_t state) { return map.Times * state + map.Plus; }

std::uint32_t StateAfterCloudFrom(std::uint32_t state) {
    SetRandom(state, RandomInitialMultiplier, RandomInitialIncrement);
    SetVideoMode(GraphicsMode);
    DrawPlasma();
    return RandomState;
}

// What one cloud does to the state, from the clouds drawn from 0 and from 1.
StateMap OneCloud() {
    static const StateMap map = [] {
        const std::uint32_t fromZero = StateAfterCloudFrom(0);
        const std::uint32_t fromOne = StateAfterCloudFrom(1);
        // The map takes 0 to Plus and 1 to Times + Plus, so the difference is Times, even where it
        // wraps.
        return StateMap{fromOne - fromZero, fromZero};
    }();
    return map;
}

}  // namespace

std::uint32_t CloudSeed(std::uint32_t n) {
    StateMap total;
    StateMap power = OneCloud();
    // For n = 6 the count 5 is binary 101, so the maps of 1 and 4 clouds are joined; n = 1 leaves
    // the identity.
    for (std::uint32_t clouds = n - 1; clouds != 0; clouds >>= 1) {
        if ((clouds & 1) != 0) total = Then(total, power);
        power = Then(power, power);
    }
    return Apply(total, RandomInitialState);
}

void DrawCloudOnScreen(std::uint32_t n) {
    SetRandom(CloudSeed(n), RandomInitialMultiplier, RandomInitialIncrement);
    SetVideoMode(GraphicsMode);
    DrawPlasma();
}

bool DrawCloud(std::uint32_t n, Canvas& canvas, const std::atomic<bool>& cancelled) {
    DrawCloudOnScreen(n);
    if (cancelled.load(std::memory_order_relaxed)) return false;
    for (int row = 0; row < ScreenHeight; ++row) {
        for (int col = 0; col < ScreenWidth; ++col) {
            PutCanvas(canvas, col, row, GetPixel(static_cast<std::int16_t>(col), static_cast<std::int16_t>(row)));
        }
    }
    return true;
}
