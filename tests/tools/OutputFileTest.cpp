// OutputFile in the test's own process: the named temporary, which the
// executable uses only on file systems without unnamed files, and the
// parsing of names that stand for descriptors.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <set>
#include <string>

#include "tests/tools/SnapshotRun.h"
#include "tools/snapshot/OutputFile.h"
#include "tools/snapshot/OutputPath.h"

namespace {

using Temporary = FileReplacement::Temporary;
using OutputFileInProcess = SnapshotTest;

TEST(OutputPathNames, DescriptorsAndDirectories) {
    const struct {
        const char* Name;
        int Descriptor;
    } descriptors[] = {
        {"/dev/stdin", 0},      {"/dev/stdout", 1},      {"/dev/stderr", 2},         {"/dev/fd/0", 0},
        {"/proc/self/fd/12", 12}, {"/dev/fd/", -1},      {"/dev/fd/1x", -1},         {"/dev/fd/+1", -1},
        {"/dev/fd/-1", -1},     {"dev/fd/1", -1},        {"/dev/fd/99999999999", -1}, {"/dev/stdout/", -1},
    };
    for (const auto& d : descriptors) EXPECT_EQ(DescriptorNamed(d.Name), d.Descriptor) << d.Name;

    const struct {
        const char* Path;
        const char* Directory;
    } directories[] = {{"a", "."}, {"/a", "/"}, {"d/a", "d"}, {"/d/e/a", "/d/e"}, {"./a", "."}};
    for (const auto& d : directories) EXPECT_EQ(DirectoryOf(d.Path), d.Directory) << d.Path;
}

// Either temporary: the target keeps its old bytes until Finish, then has
// the new ones with the old mode; abandoned, it keeps the old ones. Nothing
// is left beside it either way. A name of the longest length a directory
// entry may have leaves room for the temporary's.
TEST_F(OutputFileInProcess, EitherTemporaryReplacesWholeOrNotAtAll) {
    for (const auto& [temporary, name] : {std::pair{Temporary::Unnamed, std::string("pic")}, std::pair{Temporary::Named, std::string("pic")},
                                          std::pair{Temporary::Named, std::string(255, 'n')}}) {
        SCOPED_TRACE((temporary == Temporary::Named ? "named, " : "unnamed, ") + std::to_string(name.size()) + "-byte name");
        const std::string target = In(name);
        WriteWholeFile(target, "old");
        std::filesystem::permissions(target, std::filesystem::perms(0640));
        {
            OutputFile abandoned(target, temporary);
            std::fputs("partial", abandoned.Stream());
            std::fflush(abandoned.Stream());
            EXPECT_EQ(FilesLeft().size(), temporary == Temporary::Named ? 2u : 1u);
        }
        EXPECT_EQ(ReadWholeFile(target), "old");
        EXPECT_EQ(FilesLeft(), std::vector<std::string>{name});

        OutputFile output(target, temporary);
        std::fputs("new", output.Stream());
        std::fflush(output.Stream());
        EXPECT_EQ(ReadWholeFile(target), "old");
        output.Finish();
        EXPECT_EQ(ReadWholeFile(target), "new");
        struct stat status {};
        ASSERT_EQ(stat(target.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, 0640u);
        EXPECT_EQ(FilesLeft(), std::vector<std::string>{name});

        // A new file's mode is what the umask leaves of 0666.
        const mode_t mask = umask(027);
        OutputFile fresh(In("new"), temporary);
        fresh.Finish();
        umask(mask);
        ASSERT_EQ(stat(In("new").c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, 0640u);
        std::filesystem::remove(In("new"));
        std::filesystem::remove(target);
    }
}

// A child holds a named temporary, its bytes half written, until a signal
// ends it. SIGHUP ignored from the start (as under nohup) stays ignored.
pid_t ChildHoldingNamedTemporary(const std::string& target, bool ignoreHangUp, int ready) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    const struct rlimit noCore {0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    for (int s = 1; s < NSIG; ++s) std::signal(s, SIG_DFL);
    if (ignoreHangUp) std::signal(SIGHUP, SIG_IGN);
    try {
        OutputFile output(target, Temporary::Named);
        std::fputs("partial", output.Stream());
        std::fflush(output.Stream());
        (void)!write(ready, "r", 1);
        for (;;) pause();
    } catch (...) {
        _exit(1);
    }
}

TEST_F(OutputFileInProcess, ANamedTemporaryGoesWithEverySignalThatEndsTheProcess) {
    const std::string target = In("pic");
    const auto endBy = [&](const std::vector<int>& signals, bool ignoreHangUp) {
        WriteWholeFile(target, "old");
        int ready[2];
        if (pipe(ready) != 0) return -1;
        const pid_t pid = ChildHoldingNamedTemporary(target, ignoreHangUp, ready[1]);
        char byte = 0;
        const bool started = read(ready[0], &byte, 1) == 1;
        close(ready[0]);
        close(ready[1]);
        EXPECT_TRUE(started);
        EXPECT_EQ(FilesLeft().size(), 2u) << "no named temporary";
        for (const int s : signals) kill(pid, s);
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_EQ(ReadWholeFile(target), "old");
        EXPECT_EQ(FilesLeft(), std::vector<std::string>{"pic"});
        return WIFSIGNALED(status) ? WTERMSIG(status) : -1;
    };
    // Every signal but those whose default action is to ignore it, stop
    // or continue the process, SIGKILL, and the real-time signals the C
    // library keeps for itself (below SIGRTMIN).
    const std::set<int> notEnding{SIGKILL, SIGCHLD, SIGCONT, SIGSTOP, SIGTSTP, SIGTTIN, SIGTTOU, SIGURG, SIGWINCH};
    for (int signal = 1; signal <= SIGRTMAX; ++signal) {
        if (notEnding.count(signal) != 0 || (signal > SIGSYS && signal < SIGRTMIN)) continue;
        SCOPED_TRACE(std::to_string(signal) + " " + strsignal(signal));
        EXPECT_EQ(endBy({signal}, false), signal);
    }
    SCOPED_TRACE("SIGHUP ignored from the start, then SIGTERM");
    EXPECT_EQ(endBy({SIGHUP, SIGTERM}, true), SIGTERM);
}

}  // namespace
