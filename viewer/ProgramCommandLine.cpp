/*
 * Answers a program's command line before it draws anything: help or version goes to standard
 * output, and a mistake goes to standard error with status 2. With no argument there is no answer,
 * and the optional comes back empty. The help text is shaped by the program's own name,
 * description and whether a key ends its drawing.
 */
#include "viewer/ProgramCommandLine.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "viewer/PrintableText.h"
#include "viewer/StandardOutput.h"

#ifndef FIXFRACTALS_VERSION
#define FIXFRACTALS_VERSION "unknown"
#endif

namespace {

// The text in lines of at most 78 characters, broken between words.
void PrintWrapped(std::string_view text) {
    constexpr std::size_t Width = 78;
    std::string line;
    while (!text.empty()) {
        const std::size_t end = text.find(' ');
        const std::string_view word = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // The 1 counts the joining space: a line of 70 takes a word of 7, making 78, but not one
        // of 8. A word longer than the width is printed whole on its own line.
        if (!line.empty() && line.size() + 1 + word.size() > Width) {
            std::printf("%s\n", line.c_str());
            line.clear();
        }
        if (!line.empty()) line += ' ';
        line += word;
    }
    if (!line.empty()) std::printf("%s\n", line.c_str());
}

void PrintHelp(const ProgramAbout& about) {
    std::printf("Usage: %s [-h | --help | --version]\n\n", about.Name);
    PrintWrapped(std::string("Draws ") + about.Draws +
                 ". The screen, 320x200 with 256 colours, is shown in a window; once the picture is drawn, its palette "
                 "cycles until a key is pressed.");
    // The key table is laid out by hand, since PrintWrapped would drop the leading spaces and
    // count a newline as an ordinary character.
    std::printf("\nKeys:\n"
                "  F11, Alt+Enter    fullscreen on and off\n"
                "  Shift, Ctrl, Alt  alone, nothing\n");
    if (about.DrawingEndsOnKey) {
        std::printf("  any other key     ends the drawing early, or the palette cycling, and the\n"
                    "                    program\n");
    } else {
        std::printf("  any other key     ends the palette cycling and the program (the drawing is\n"
                    "                    short and runs to its end)\n");
    }
    std::printf("\n");
    PrintWrapped("Closing the window, Ctrl+C and the signals TERM, HUP and QUIT end the program as a key does, with status 0; "
                 "such a signal before the window is open, or a second one, ends it at once. "
                 "The mouse cursor hides over the window while the mouse rests.");
}

}  // namespace

std::optional<int> AnswerCommandLine(const ProgramAbout& about, int argc, const char* const* argv) {
    if (argc <= 1) return std::nullopt;
    const std::string_view argument = argv[1];
    // Clears what earlier calls left, so that errno afterwards reflects only the printing.
    errno = 0;
    if (argc == 2 && (argument == "--help" || argument == "-h")) {
        PrintHelp(about);
        return StatusAfterPrinting(about.Name, "the help");
    }
    if (argc == 2 && argument == "--version") {
        std::printf("%s (FixFractals) %s\n", about.Name, FIXFRACTALS_VERSION);
        return StatusAfterPrinting(about.Name, "the version");
    }
    if (argc == 2) {
        // The argument is echoed through PrintableText, so a newline or escape sequence in it
        // cannot break the message or reach the terminal.
        std::fprintf(stderr, "%s: unknown argument '%s'; '%s --help' says what the program does\n", about.Name,
                     PrintableText(argument).c_str(), about.Name);
    } else {
        // Help or version followed by anything else lands here too: two arguments make argc 3,
        // reported as 2.
        std::fprintf(stderr, "%s: takes at most one argument (-h, --help or --version), not %d; '%s --help' says more\n", about.Name,
                     argc - 1, about.Name);
    }
    return 2;
}
