#pragma once
// The text an X display's clipboard holds, asked of its owner as any pasting
// program asks (the CLIPBOARD selection as UTF8_STRING).

#include <chrono>
#include <optional>
#include <string>

// Empty when nobody owns the clipboard, the owner refuses or does not answer
// within the timeout.
std::optional<std::string> ClipboardText(const std::string& display, std::chrono::milliseconds timeout);
