#pragma once

#include "machine/Platform.h"

// The key check: true when a keystroke is waiting, which it leaves waiting.
inline bool KeyPressed() { return PlatformKeyWaiting(); }
