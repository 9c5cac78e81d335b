#pragma once
// plasma's clouds, one after another from the generator's initial words: the
// first is the program's own picture, and each later one is the one drawn
// from where the generator stood after the one before. The drawing reads
// back what it wrote, so it runs on the platform's frame buffer and then is
// copied out.
//
// Every cloud takes the same number of random numbers (which pixels are
// still unset when an edge is split never depends on the values drawn), so
// the generator's state before cloud n is reached in a few steps of a
// doubling, whatever n is.

#include <atomic>
#include <cstdint>

#include "tools/view/Canvas.h"

// The generator's state before cloud n (from 1), with its initial multiplier
// and increment. The first call draws two clouds to learn what one does to
// the state; it uses the platform's screen and the generator, which nothing
// else may use meanwhile.
std::uint32_t CloudSeed(std::uint32_t n);

// Leaves cloud n on the platform's screen.
void DrawCloudOnScreen(std::uint32_t n);

// The same, copied into the canvas; false when cancelled before the copy.
bool DrawCloud(std::uint32_t n, Canvas& canvas, const std::atomic<bool>& cancelled);
