#pragma once
// The tools' --help within 80 columns: CLI11's own layout, with each line
// that runs longer broken at spaces and continued under the text it belongs
// to (an option's or a key's description, or a paragraph's margin).

#include <CLI/CLI.hpp>

#include <cstddef>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

inline constexpr std::size_t HelpWidth = 80;

// Where a line's continuation lines start: after the first run of two or
// more spaces that follows the line's first word (a table's second column),
// else at the line's own indentation.
inline std::size_t HangingIndent(std::string_view line) {
    const std::size_t text = line.find_first_not_of(' ');
    if (text == std::string_view::npos) return 0;
    const std::size_t gap = line.find("  ", text);
    if (gap != std::string_view::npos) {
        const std::size_t column = line.find_first_not_of(' ', gap);
        if (column != std::string_view::npos && column < HelpWidth / 2) return column;
    }
    return text;
}

// Every line of text no longer than width where it has a space to break at.
inline std::string WrapHelp(const std::string& text, std::size_t width = HelpWidth) {
    std::istringstream lines(text);
    std::string result;
    std::string line;
    while (std::getline(lines, line)) {
        const std::string indent(HangingIndent(line), ' ');
        while (line.size() > width) {
            std::size_t cut = line.rfind(' ', width);
            if (cut == std::string::npos || cut <= indent.size()) break;
            std::size_t end = cut;
            while (end > 0 && line[end - 1] == ' ') --end;
            result += line.substr(0, end) + '\n';
            line = indent + line.substr(line.find_first_not_of(' ', cut));
        }
        result += line + '\n';
    }
    if (!text.empty() && text.back() != '\n' && !result.empty()) result.pop_back();
    return result;
}

class WrappingFormatter : public CLI::Formatter {
public:
    std::string make_help(const CLI::App* app, std::string name, CLI::AppFormatMode mode) const override {
        return WrapHelp(CLI::Formatter::make_help(app, std::move(name), mode));
    }
};
