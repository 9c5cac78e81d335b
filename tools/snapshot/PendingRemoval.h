#pragma once
// A file that a signal ending the process removes first: the named temporary
// of a replacement where the file system cannot make unnamed ones. Every
// signal whose default action ends the process and that can be caught is
// covered (SIGKILL and SIGSTOP cannot be); a signal ignored from the start
// (as nohup ignores SIGHUP) stays ignored. One file at a time.

#include <csignal>
#include <string>

// Blocks every signal the removal covers in the calling thread until
// destroyed, so that a file and its record change together.
class SignalsHeld {
public:
    SignalsHeld();
    ~SignalsHeld();
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t Previous_;
};

// Call with the signals held. False, recording nothing, for a path longer
// than the record holds.
bool RemoveOnSignal(const std::string& path);
// Call with the signals held, once the file is gone or has its final name.
void ForgetRemovalOnSignal();
