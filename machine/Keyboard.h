#pragma once
// The key check.

// True when a keystroke is waiting; it never removes the keystroke.
bool KeyPressed();
