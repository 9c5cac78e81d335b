#pragma once
// plasma's clouds, one after another from the generator's initial words: the
// first is the program's own picture, and each later one is drawn from where
// the generator stood after the one before. The drawing reads back what it
// wrote, so it runs on the platform's frame buffer and then is copied out.

#include <cstdint>

#include "tools/view/Canvas.h"

// Remembers the generator after the last cloud drawn, so that the next one
// costs one drawing. Uses the platform's screen and the generator, which
// nothing else may use meanwhile.
struct CloudSequence {
    std::uint32_t Drawn = 0;  // clouds drawn so far from the initial words
    std::uint32_t State = 0;
    std::uint32_t Multiplier = 0;
    std::uint32_t Increment = 0;
};

// Leaves cloud n (from 1) on the platform's screen; false when cancelled
// between two clouds on the way.
bool DrawCloudOnScreen(CloudSequence& sequence, std::uint32_t n, const std::atomic<bool>& cancelled);

// The same, copied into the canvas.
bool DrawCloud(CloudSequence& sequence, std::uint32_t n, Canvas& canvas, const std::atomic<bool>& cancelled);
