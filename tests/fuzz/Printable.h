#pragma once
// What the fuzzers hold every message to: no C0 or C1 control character
// (C1 as UTF-8's two bytes 0xC2 0x80-0x9F) and no DEL, so that a message
// cannot move a terminal's cursor or change its title.

#include <cstddef>
#include <string_view>

inline bool Printable(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7f) return false;
        if (byte == 0xc2 && i + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0x80 && next <= 0x9f) return false;
        }
    }
    return true;
}
