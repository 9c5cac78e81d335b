/*
 * Answers the key check straight from the platform, leaving the keystroke waiting.
 */
#include "machine/Keyboard.h"

#include "machine/Platform.h"

bool KeyPressed() { return PlatformKeyWaiting(); }
