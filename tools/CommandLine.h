#pragma once
// What snapshot's and explore's command lines share.

#include <CLI/CLI.hpp>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "tools/HelpFormatter.h"
#include "tools/view/ViewLine.h"
#include "viewer/StandardOutput.h"

// The exit status for a mistake in the command line.
inline constexpr int UsageFailure = 2;

// Numbers are plain decimals: CLI11's own conversion would also take "010"
// as octal, "0x10" as hexadecimal and "-1" as a huge unsigned count. The
// number is checked here and handed on in its canonical spelling.
template <class Number>
CLI::Validator DecimalIn(Number lowest, Number highest) {
    const std::string range = std::to_string(lowest) + " to " + std::to_string(highest);
    return CLI::Validator(
        [lowest, highest, range](std::string& text) -> std::string {
            Number value{};
            const char* end = text.data() + text.size();
            const auto [stop, error] = std::from_chars(text.data(), end, value);
            const bool digitsOnly = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
            if (!digitsOnly || error != std::errc{} || stop != end || value < lowest || value > highest) {
                return "'" + text + "' is not a whole number from " + range;
            }
            text = std::to_string(value);
            return {};
        },
        range);
}

// The view a --view line names in the formats given, to be drawn at that
// size; when a program is named too, the view must be one of it.
inline View ViewOption(const std::string& line, const std::string* program, Raster drawnAt = ScreenRaster,
                       ViewFormats formats = ViewFormats::Fixed32Only) {
    const ParsedView view = ParseViewLine(line, drawnAt, formats);
    if (!view.Parsed) throw CLI::ValidationError("--view: " + view.Problem);
    const std::string_view viewed = ProgramNameOf(view.Parsed->Program);
    if (program != nullptr && viewed != *program) {
        throw CLI::ValidationError("--view: the view is one of " + std::string(viewed) + ", not of " + *program);
    }
    return *view.Parsed;
}

#ifndef FIXFRACTALS_VERSION
#define FIXFRACTALS_VERSION "unknown"
#endif

// --version, as the programs answer it: "NAME (FixFractals) VERSION".
inline void AddVersionFlag(CLI::App& app) {
    app.set_version_flag("--version", app.get_name() + " (FixFractals) " FIXFRACTALS_VERSION, "Print the version and exit");
}

// A mistake in the command line said as the project's own messages say
// theirs, CLI11's included: an argument it does not take is named with where
// to look, and an option given no value, or given twice, says so.
inline std::string MistakeText(const CLI::App& app, const CLI::ParseError& e) {
    const std::string name = app.get_name();
    if (dynamic_cast<const CLI::ExtrasError*>(&e) != nullptr) {
        const std::vector<std::string> extras = app.remaining();
        const std::string first = extras.empty() ? std::string() : extras.front();
        return "unknown argument '" + first + "'; '" + name + " --help' says what it takes";
    }
    const std::string text = e.what();
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&e) != nullptr) {
        const std::string option = text.substr(0, text.find(':'));
        if (text.ends_with(" missing")) return option + ": needs a value";
        if (text.find(": At Most 1 required") != std::string::npos) return option + ": given more than once";
    }
    return text;
}

// Parses the command line, then runs check(), which throws a CLI::ParseError for
// a mistake it finds. Gives the exit status when the tool is to end at once:
// that of StatusAfterPrinting after the help or the version, UsageFailure after one line
// on standard error naming the mistake, with what was typed echoed
// printably.
template <class Check>
std::optional<int> ParseCommandLine(CLI::App& app, int argc, const char* const* argv, Check check) {
    app.formatter(std::make_shared<WrappingFormatter>());
    try {
        app.parse(argc, argv);
        check();
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
            errno = 0;
            app.exit(e);
            const bool version = dynamic_cast<const CLI::CallForVersion*>(&e) != nullptr;
            return StatusAfterPrinting(app.get_name().c_str(), version ? "the version" : "the help");
        }
        std::fprintf(stderr, "%s: %s\n", app.get_name().c_str(), PrintableText(MistakeText(app, e)).c_str());
        return UsageFailure;
    }
    return std::nullopt;
}
