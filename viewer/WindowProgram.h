#pragma once
// A program in the window: its sequence runs on a thread of its own while the
// main thread owns the window (events, presenting at the display's pace), so
// that the drawing never waits for the display.

#include <cstdio>
#include <system_error>
#include <thread>

#include "viewer/ProgramCommandLine.h"
#include "viewer/StandardDescriptors.h"

// The window's side, on the main thread. PrepareWindow makes the ending
// signals end the program as closing the window does (EndingSignals.h);
// ServeWindow opens the window, shows it while the program is in graphics
// mode, and returns once the sequence has ended, or says in one line that no
// window can be opened and exits with status 1.
void PrepareWindow();
void ServeWindow();
// Called by the program's thread when its sequence is over.
void EndProgramThread();

// Runs sequence() (which returns the exit status) as the program, after the
// command line; returns the exit status, 1 after one line when the program's
// thread cannot start.
template <class Sequence>
int RunInWindow(const ProgramAbout& about, int argc, const char* const* argv, Sequence sequence) {
    OpenClosedStandardDescriptors();
    if (const auto answered = AnswerCommandLine(about, argc, argv)) return *answered;
    PrepareWindow();
    int status = 0;
    std::thread program;
    try {
        program = std::thread([&status, &sequence] {
            status = sequence();
            EndProgramThread();
        });
    } catch (const std::system_error& e) {
        std::fprintf(stderr, "%s: cannot start the program's thread: %s\n", about.Name, e.code().message().c_str());
        return 1;
    }
    ServeWindow();
    program.join();
    return status;
}
