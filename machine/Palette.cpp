/*
 * Fills the colour table with the ramp, then shifts it one place after each retrace until a key is
 * consumed.
 */
#include "machine/Palette.h"

#include "machine/Keyboard.h"

void SetRampPalette() {
    for (int i = 0; i < 64; ++i) {
        for (int run = 0; run < 4; ++run) {
            const auto index = static_cast<std::uint8_t>(run * 64 + i);
            PlatformWriteDac(index, RampColour(index));
        }
    }
}

void WaitRetrace() {
    // Passing the display phase first makes the second loop end with a retrace.
    while (!PlatformRetraceActive()) {
    }
    while (PlatformRetraceActive()) {
    }
}

void RotatePalette() {
    WaitRetrace();
    RotateEntries(PlatformReadDac, PlatformWriteDac);
}

void CyclePaletteUntilKey() {
    do {
        RotatePalette();
    } while (!KeyPressed());
    PlatformReadKey();
}
