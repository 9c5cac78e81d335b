#pragma once
// The programs' own command line: no argument runs the program; --help and
// --version answer and end it; anything else is a usage error.

#include <optional>

struct ProgramAbout {
    const char* Name;
    const char* Draws;  // what the picture is, in a sentence
    bool DrawingEndsOnKey = true;
};

// The exit status when the command line is answered without running the
// program (0 after --help or --version, 2 after a usage error, which is one
// line on standard error); empty when the program should run.
std::optional<int> AnswerCommandLine(const ProgramAbout& about, int argc, const char* const* argv);
