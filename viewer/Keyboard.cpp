/*
 * Passes on the platform's answer; the keystroke itself is not read.
 */
#include "viewer/Keyboard.h"

#include "viewer/Platform.h"

bool KeyPressed() { return PlatformKeyWaiting(); }
