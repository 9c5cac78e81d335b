#include "tools/view/CloudDrawing.h"

#include "fixmath/FixRandom.h"
#include "programs/plasma.h"
#include "viewer/Screen.h"

bool DrawCloudOnScreen(CloudSequence& sequence, std::uint32_t n, const std::atomic<bool>& cancelled) {
    if (sequence.Drawn == 0 || sequence.Drawn >= n) {
        sequence = CloudSequence{0, RandomInitialState, RandomInitialMultiplier, RandomInitialIncrement};
    }
    SetRandom(sequence.State, sequence.Multiplier, sequence.Increment);
    while (sequence.Drawn < n) {
        if (cancelled.load(std::memory_order_relaxed)) return false;
        SetVideoMode(GraphicsMode);
        DrawPlasma();
        sequence = CloudSequence{sequence.Drawn + 1, RandomState, RandomMultiplier, RandomIncrement};
    }
    return true;
}

bool DrawCloud(CloudSequence& sequence, std::uint32_t n, Canvas& canvas, const std::atomic<bool>& cancelled) {
    if (!DrawCloudOnScreen(sequence, n, cancelled)) return false;
    for (int row = 0; row < ScreenHeight; ++row) {
        for (int col = 0; col < ScreenWidth; ++col) {
            PutCanvas(canvas, col, row, GetPixel(static_cast<std::int16_t>(col), static_cast<std::int16_t>(row)));
        }
    }
    return true;
}
