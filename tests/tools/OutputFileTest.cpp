// OutputFile and AtomicFile in the test's own process: the named temporary,
// which the tools use only on file systems without unnamed files, and the
// parsing of names that stand for descriptors.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <string>

#include "tests/tools/SnapshotRun.h"
#include "tools/snapshot/OutputFile.h"
#include "tools/snapshot/OutputPath.h"

namespace {

using Temporary = AtomicFile::Temporary;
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

// A descriptor open for reading only is refused as that, not by the
// system's "Invalid argument" of fdopen.
TEST_F(OutputFileInProcess, AReadOnlyDescriptorIsSaidToBeOne) {
    WriteWholeFile(Dir / "read-only", "old");
    const int fd = open((Dir / "read-only").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    for (const std::string& name : {"/proc/self/fd/" + std::to_string(fd), "/dev/fd/" + std::to_string(fd)}) {
        try {
            OutputFile output(name);
            ADD_FAILURE() << name << " was opened";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "descriptor " + std::to_string(fd) + " is open for reading only");
        }
    }
    close(fd);
    EXPECT_EQ(ReadWholeFile(Dir / "read-only"), "old");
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

// Either temporary: a name that is taken keeps its file, and the picture
// goes to the next free name with a new file's mode, nothing beside it.
TEST_F(OutputFileInProcess, PlacingIfFreeNeverReplaces) {
    for (const Temporary temporary : {Temporary::Unnamed, Temporary::Named}) {
        SCOPED_TRACE(temporary == Temporary::Named ? "named" : "unnamed");
        WriteWholeFile(In("taken"), "kept");
        const mode_t mask = umask(027);
        {
            AtomicFile file(Dir.string(), nullptr, temporary);
            std::fputs("new", file.Stream());
            EXPECT_FALSE(file.PlaceIfFree(In("taken")));
            EXPECT_TRUE(file.PlaceIfFree(In("free")));
        }
        umask(mask);
        EXPECT_EQ(ReadWholeFile(In("taken")), "kept");
        EXPECT_EQ(ReadWholeFile(In("free")), "new");
        struct stat status {};
        ASSERT_EQ(stat(In("free").c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, 0640u);
        std::vector<std::string> left = FilesLeft();
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, (std::vector<std::string>{"free", "taken"}));
        std::filesystem::remove(In("free"));
    }
}

// A child holds a named temporary, its bytes half written, until a signal
// ends it. SIGINT ignored from the start (as for a shell's background job)
// stays ignored.
pid_t ChildHoldingNamedTemporary(const std::string& target, bool ignoreInterrupt, int ready) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    std::signal(SIGINT, ignoreInterrupt ? SIG_IGN : SIG_DFL);
    for (const int s : {SIGTERM, SIGHUP, SIGQUIT}) std::signal(s, SIG_DFL);
    const struct rlimit noCore {0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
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

// The child's pid once it holds its named temporary.
pid_t StartChildHoldingNamedTemporary(const std::string& target, bool ignoreInterrupt) {
    int ready[2];
    if (pipe(ready) != 0) return -1;
    const pid_t pid = ChildHoldingNamedTemporary(target, ignoreInterrupt, ready[1]);
    char byte = 0;
    const bool started = read(ready[0], &byte, 1) == 1;
    close(ready[0]);
    close(ready[1]);
    EXPECT_TRUE(started);
    return pid;
}

// The signal that ended the child, or -1.
int Reap(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFSIGNALED(status) ? WTERMSIG(status) : -1;
}

// Closing the terminal (SIGHUP) and Ctrl+\ (SIGQUIT) as well as Ctrl+C and
// SIGTERM.
TEST_F(OutputFileInProcess, ANamedTemporaryGoesWithAnInterruptOrATermination) {
    const std::string target = In("pic");
    const auto endBy = [&](const std::vector<int>& signals, bool ignoreInterrupt) {
        WriteWholeFile(target, "old");
        const pid_t pid = StartChildHoldingNamedTemporary(target, ignoreInterrupt);
        EXPECT_EQ(FilesLeft().size(), 2u) << "no named temporary";
        for (const int s : signals) kill(pid, s);
        const int ended = Reap(pid);
        EXPECT_EQ(ReadWholeFile(target), "old");
        EXPECT_EQ(FilesLeft(), std::vector<std::string>{"pic"});
        return ended;
    };
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        SCOPED_TRACE(strsignal(signal));
        EXPECT_EQ(endBy({signal}, false), signal);
    }
    SCOPED_TRACE("SIGINT ignored from the start, then SIGTERM");
    EXPECT_EQ(endBy({SIGINT, SIGTERM}, true), SIGTERM);
}

// A temporary left by a process killed outright (SIGKILL) is removed by the
// next file made in its directory; names only like it, and the temporaries of
// processes still running, are left alone.
TEST_F(OutputFileInProcess, TheNextFileRemovesTemporariesOfProcessesGone) {
    const std::string target = In("pic");
    WriteWholeFile(target, "old");
    const pid_t killed = StartChildHoldingNamedTemporary(target, false);
    kill(killed, SIGKILL);
    ASSERT_EQ(Reap(killed), SIGKILL);
    const std::vector<std::string> abandoned = FilesLeft();
    ASSERT_EQ(abandoned.size(), 2u) << "SIGKILL left no temporary";
    const std::string gone = std::to_string(killed);
    const std::string running = std::to_string(getpid());
    std::vector<std::string> kept = {"pic",
                                     ".partial-" + running + "-0",
                                     ".partial-" + gone,
                                     ".partial-" + gone + "-",
                                     ".partial-" + gone + "-0.png",
                                     ".partial-0" + gone + "-0",
                                     ".partial-" + gone + "-00",
                                     ".partial-x-0",
                                     "partial-" + gone + "-0",
                                     ".partial-" + gone + "-2"};
    for (std::size_t i = 1; i + 1 < kept.size(); ++i) WriteWholeFile(Dir / kept[i], "theirs");
    // Not a regular file: not one of ours.
    std::filesystem::create_directory(Dir / kept.back());
    WriteWholeFile(Dir / (".partial-" + gone + "-1"), "abandoned too");

    OutputFile output(target);
    std::fputs("new", output.Stream());
    output.Finish();
    std::vector<std::string> left = FilesLeft();
    std::sort(left.begin(), left.end());
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(left, kept);
    EXPECT_EQ(ReadWholeFile(target), "new");
}

}  // namespace
