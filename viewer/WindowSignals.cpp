// The signals that end a program in the window. Each only raises the
// quit request, which the program's thread sees at its next key check, so
// that the program ends by its normal sequence with status 0.

#include "viewer/EndingSignals.h"
#include "viewer/WindowProgram.h"
#include "machine/WindowShared.h"

namespace {

extern "C" void RequestQuit(int) { Window.QuitRequested.store(true, std::memory_order_relaxed); }

}  // namespace

void PrepareWindow() { EndOnSignals(RequestQuit); }
