#pragma once
// Reading the window dumps that xwd writes.

#include <optional>
#include <string>

#include "tests/window/RgbImage.h"

// The pixels of a dump of a window of a TrueColor or DirectColor visual (a
// DirectColor pixel's components go through the colour map in the dump);
// empty for anything else or a malformed dump.
std::optional<RgbImage> ParseXwd(const std::string& bytes);
