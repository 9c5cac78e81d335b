#pragma once

#include <array>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

// Text as typed, made safe to echo in a one-line message: control characters
// (C0, DEL and, in UTF-8, C1) are written as escapes such as \n, \x1b and
// \u009b, so that no newline breaks the line and no escape sequence reaches
// the terminal.
inline std::string PrintableText(std::string_view text) {
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0u;
        std::array<char, 8> escape{};
        if (const char* named = byte == '\n' ? "\\n" : byte == '\t' ? "\\t" : byte == '\r' ? "\\r" : nullptr) {
            shown += named;
        } else if (byte < 0x20 || byte == 0x7f) {
            std::snprintf(escape.data(), escape.size(), "\\x%02x", byte);
            shown += escape.data();
        } else if (byte == 0xc2 && next >= 0x80 && next <= 0x9f) {
            std::snprintf(escape.data(), escape.size(), "\\u%04x", next);
            shown += escape.data();
            ++i;
        } else {
            shown += static_cast<char>(byte);
        }
    }
    return shown;
}
