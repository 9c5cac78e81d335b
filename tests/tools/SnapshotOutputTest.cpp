// What snapshot's output name stands for decides how it is written: the
// tests make every kind of target inside their scratch directory (device
// nodes by mknod, as root) and check both the bytes and what the name still
// is afterwards.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/socket.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/tools/ProgramScreens.h"
#include "tests/tools/SnapshotRun.h"
#include "tools/view/WorkerPool.h"

namespace {

namespace fs = std::filesystem;
using SnapshotOutput = SnapshotTest;

std::string RawPicture(const char* program) {
    const Picture picture = ProgramSequencePictureNamed(program);
    return {picture.begin(), picture.end()};
}

// A character device in the scratch directory, as /dev has them: 1,3 is the
// null device, 1,7 the full one.
bool MakeDevice(const fs::path& path, unsigned minor) {
    if (mknod(path.c_str(), S_IFCHR | 0666, makedev(1, minor)) != 0) return false;
    fs::permissions(path, fs::perms(0666));
    return true;
}

bool IsCharacterDevice(const fs::path& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 && S_ISCHR(status.st_mode);
}

// Reads a FIFO to its end on a thread of its own, as a consumer on the other
// side of a pipe would.
class FifoReader {
public:
    explicit FifoReader(fs::path path) : Path_(std::move(path)), Thread_([this] { Bytes_ = ReadWholeFile(Path_); }) {}
    ~FifoReader() { Bytes(); }
    std::string Bytes() {
        if (Thread_.joinable()) {
            // A reader still waiting for a writer that never came gets an end.
            const int fd = open(Path_.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) close(fd);
            Thread_.join();
        }
        return Bytes_;
    }

private:
    fs::path Path_;
    std::string Bytes_;
    std::thread Thread_;
};

// A local socket's file in the scratch directory, left there once its
// socket is closed.
bool MakeSocket(const fs::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string name = path.string();
    if (name.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const bool bound = bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return bound;
}

TEST_F(SnapshotOutput, EachKindOfTargetGetsTheBytesAndStaysWhatItWas) {
    const bool root = geteuid() == 0;
    const std::string picture = RawPicture("zsqr");
    const std::string longName(255, 'n');
    std::unique_ptr<FifoReader> fifo;
    const struct {
        const char* What;
        std::string Name;
        std::function<bool()> Make;  // false: cannot be made here, skipped
        std::function<void(const SnapshotResult&)> Check;
    } cases[] = {
        {"a new file", "out", [] { return true; },
         [&](const SnapshotResult&) { EXPECT_EQ(ReadWholeFile(Dir / "out"), picture); }},
        {"a private file of another owner", "out",
         [&] {
             WriteWholeFile(Dir / "out", "old");
             fs::permissions(Dir / "out", fs::perms(0600));
             return !root || chown((Dir / "out").c_str(), 1234, 5678) == 0;
         },
         [&](const SnapshotResult&) {
             EXPECT_EQ(ReadWholeFile(Dir / "out"), picture);
             struct stat status {};
             ASSERT_EQ(stat((Dir / "out").c_str(), &status), 0);
             EXPECT_EQ(status.st_mode & 07777, 0600u);
             if (root) {
                 EXPECT_EQ(status.st_uid, 1234u);
                 EXPECT_EQ(status.st_gid, 5678u);
             }
         }},
        {"a name of 255 bytes", longName, [] { return true; },
         [&](const SnapshotResult&) { EXPECT_EQ(ReadWholeFile(Dir / longName), picture); }},
        {"a link to a file", "out",
         [&] {
             WriteWholeFile(Dir / "real", "old");
             fs::create_symlink("real", Dir / "out");
             return true;
         },
         [&](const SnapshotResult&) {
             EXPECT_EQ(ReadWholeFile(Dir / "real"), picture);
             EXPECT_EQ(fs::read_symlink(Dir / "out"), "real");
         }},
        // Relative link text counts from the link's own directory.
        {"links through a subdirectory", "sub/out",
         [&] {
             fs::create_directory(Dir / "sub");
             fs::create_symlink("../hop", Dir / "sub/out");
             fs::create_symlink("real", Dir / "hop");
             WriteWholeFile(Dir / "real", "old");
             return true;
         },
         [&](const SnapshotResult&) {
             EXPECT_EQ(ReadWholeFile(Dir / "real"), picture);
             EXPECT_EQ(fs::read_symlink(Dir / "sub/out"), "../hop");
             EXPECT_EQ(fs::read_symlink(Dir / "hop"), "real");
         }},
        {"a dangling link", "out",
         [&] {
             fs::create_symlink("made", Dir / "out");
             return true;
         },
         [&](const SnapshotResult&) {
             EXPECT_EQ(ReadWholeFile(Dir / "made"), picture);
             EXPECT_EQ(fs::read_symlink(Dir / "out"), "made");
         }},
        {"a link to the standard output", "out",
         [&] {
             fs::create_symlink("/dev/stdout", Dir / "out");
             return true;
         },
         [&](const SnapshotResult& run) {
             EXPECT_TRUE(run.Output == picture);
             EXPECT_EQ(fs::read_symlink(Dir / "out"), "/dev/stdout");
         }},
        {"a FIFO", "out",
         [&] {
             if (mkfifo((Dir / "out").c_str(), 0644) != 0) return false;
             fifo = std::make_unique<FifoReader>(Dir / "out");
             return true;
         },
         [&](const SnapshotResult&) {
             EXPECT_TRUE(fifo->Bytes() == picture);
             EXPECT_TRUE(fs::is_fifo(fs::symlink_status(Dir / "out")));
         }},
        {"the null device", "out", [&] { return MakeDevice(Dir / "out", 3); },
         [&](const SnapshotResult&) { EXPECT_TRUE(IsCharacterDevice(Dir / "out")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        for (const auto& entry : fs::directory_iterator(Dir)) fs::remove_all(entry.path());
        if (!c.Make()) {
            std::printf("skipped %s: cannot make it here\n", c.What);
            continue;
        }
        const std::vector<std::string> before = FilesLeft();
        const SnapshotResult run = Run({"zsqr", "--quiet", "--raw", In(c.Name)});
        EXPECT_EQ(run.Status, 0) << run.Errors;
        EXPECT_EQ(run.Errors, "");
        c.Check(run);
        // Nothing beside what the case made but the file written.
        std::set<std::string> allowed(before.begin(), before.end());
        allowed.insert({c.Name, "made", "real"});
        for (const std::string& name : FilesLeft()) EXPECT_EQ(allowed.count(name), 1u) << name << " left behind";
    }
}

// Each failure is one line naming the file as given and the system's reason,
// with status 1; what the name stood for is left as it was.
TEST_F(SnapshotOutput, AFailureNamesTheFileAndTheReasonAndChangesNothing) {
    const struct {
        std::string Name;
        std::function<bool()> Make;
        const char* Reason;
    } cases[] = {
        {"full.png", [&] { return MakeDevice(Dir / "full.png", 7); }, "No space left on device"},
        {"full.gif", [&] { return MakeDevice(Dir / "full.gif", 7); }, "No space left on device"},
        {"full.raw", [&] { return MakeDevice(Dir / "full.raw", 7); }, "No space left on device"},
        {"taken.png", [&] { return fs::create_directory(Dir / "taken.png"); }, "Is a directory"},
        {"socket.raw", [&] { return MakeSocket(Dir / "socket.raw"); }, "No such device or address"},
        {"missing/a.png", [] { return true; }, "No such file or directory"},
        {"loop.png",
         [&] {
             fs::create_symlink("loop.png", Dir / "loop.png");
             return true;
         },
         "Too many levels of symbolic links"},
        {"closed.raw",
         [&] {
             fs::create_symlink("/proc/self/fd/9", Dir / "closed.raw");
             return true;
         },
         "Bad file descriptor"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        for (const auto& entry : fs::directory_iterator(Dir)) fs::remove_all(entry.path());
        if (!c.Make()) {
            std::printf("skipped %s: cannot make it here\n", c.Name.c_str());
            continue;
        }
        const std::vector<std::string> before = FilesLeft();
        const bool raw = c.Name.ends_with(".raw");
        const SnapshotResult run = Run({"zsqr", raw ? "--raw" : "-o", In(c.Name)});
        EXPECT_EQ(run.Status, 1);
        EXPECT_EQ(run.Output, "");
        EXPECT_EQ(run.Errors, "snapshot: cannot write " + In(c.Name) + ": " + c.Reason + "\n");
        EXPECT_EQ(FilesLeft(), before);
        if (c.Name.starts_with("full")) {
            EXPECT_TRUE(IsCharacterDevice(Dir / c.Name));
        }
        if (c.Name.starts_with("socket")) {
            EXPECT_TRUE(fs::is_socket(fs::symlink_status(Dir / c.Name)));
        }
    }
}

// The list, the help and the version on a full device: one line saying
// so, and status 1.
TEST_F(SnapshotOutput, PrintingThatCannotBeWrittenFails) {
    if (!MakeDevice(Root / "full", 7)) GTEST_SKIP() << "cannot make device nodes here";
    const struct {
        const char* Argument;
        const char* What;
    } cases[] = {{"--list", "the list"}, {"--help", "the help"}, {"--version", "the version"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Argument);
        // The device's endless zeros are no output to read back.
        const pid_t pid = StartSnapshot({c.Argument}, Root / "full", Root / "stderr");
        const SnapshotResult run = WaitForSnapshot(pid, Root / "stderr", Root / "stderr");
        EXPECT_EQ(run.Status, 1);
        EXPECT_EQ(run.Errors, std::string("snapshot: cannot write ") + c.What + " to standard output: No space left on device\n");
    }
}

// The names under /dev, in a mount namespace of snapshot's own whose /dev
// is a directory of the test's: the standard output's names write to the
// descriptor, the devices are written in place, and every entry stays what
// it was, with nothing beside them.
TEST_F(SnapshotOutput, NamesUnderDevAreWrittenWhereTheyLead) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to give snapshot a /dev of its own";
    const fs::path dev = Root / "dev";
    fs::create_directory(dev);
    fs::create_symlink("/proc/self/fd", dev / "fd");
    fs::create_symlink("/proc/self/fd/1", dev / "stdout");
    if (!MakeDevice(dev / "null", 3) || !MakeDevice(dev / "full", 7)) GTEST_SKIP() << "cannot make device nodes here";
    ChildSetup ownDev;
    ownDev.PrivateDev = dev.string();
    const std::string picture = RawPicture("zsqr");
    const struct {
        const char* Name;
        const char* Reason;  // nullptr: written
        bool ToOutput;
    } cases[] = {
        {"/dev/stdout", nullptr, true},
        {"/dev/fd/1", nullptr, true},
        {"/dev/null", nullptr, false},
        {"/dev/full", "No space left on device", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const SnapshotResult run = Run({"zsqr", "--raw", c.Name}, ownDev);
        if (run.Status == 124) GTEST_SKIP() << "cannot make a mount namespace here";
        if (c.Reason == nullptr) {
            EXPECT_EQ(run.Status, 0) << run.Errors;
            EXPECT_EQ(run.Errors, "");
        } else {
            EXPECT_EQ(run.Status, 1);
            EXPECT_EQ(run.Errors, std::string("snapshot: cannot write ") + c.Name + ": " + c.Reason + "\n");
        }
        EXPECT_TRUE(run.Output == (c.ToOutput ? picture : ""));
        EXPECT_EQ(fs::read_symlink(dev / "stdout"), "/proc/self/fd/1");
        EXPECT_EQ(fs::read_symlink(dev / "fd"), "/proc/self/fd");
        EXPECT_TRUE(IsCharacterDevice(dev / "null"));
        EXPECT_TRUE(IsCharacterDevice(dev / "full"));
        EXPECT_EQ(std::distance(fs::directory_iterator(dev), fs::directory_iterator{}), 4);
    }
}

// As an ordinary user: what the user may not write is refused as cp would
// refuse it, and what the user may write is written.
TEST_F(SnapshotOutput, AnOrdinaryUserWritesOnlyWhatTheUserMayWrite) {
    if (!OpenToNobody()) GTEST_SKIP() << "needs root to run snapshot as the user nobody";
    const std::string picture = RawPicture("zsqr");
    const auto makeFile = [this](const char* name, unsigned mode, uid_t owner) {
        WriteWholeFile(Dir / name, "old");
        fs::permissions(Dir / name, fs::perms(mode));
        return chown((Dir / name).c_str(), owner, owner) == 0;
    };
    const struct {
        const char* Name;
        std::function<bool()> Make;
        const char* Reason;  // nullptr: written
    } cases[] = {
        {"own-read-only", [&] { return makeFile("own-read-only", 0444, 65534); }, "Permission denied"},
        {"roots", [&] { return makeFile("roots", 0644, 0); }, "Permission denied"},
        // Writable, but in a sticky directory only its owner may replace it.
        {"roots-open", [&] { return makeFile("roots-open", 0666, 0); },
         "it is another user's file in a sticky directory, where only its owner may replace it"},
        {"full", [&] { return MakeDevice(Dir / "full", 7); }, "No space left on device"},
        {"own", [&] { return makeFile("own", 0600, 65534); }, nullptr},
        {"new", [] { return true; }, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        if (!c.Make()) {
            std::printf("skipped %s: cannot make it here\n", c.Name);
            continue;
        }
        const SnapshotResult run = Run({"zsqr", "--raw", In(c.Name)}, Nobody());
        ASSERT_NE(run.Status, 126) << "cannot become nobody";
        if (c.Reason != nullptr) {
            EXPECT_EQ(run.Status, 1);
            EXPECT_EQ(run.Errors, "snapshot: cannot write " + In(c.Name) + ": " + c.Reason + "\n");
            if (!IsCharacterDevice(Dir / c.Name)) {
                EXPECT_EQ(ReadWholeFile(Dir / c.Name), "old");
            }
        } else {
            EXPECT_EQ(run.Status, 0) << run.Errors;
            EXPECT_EQ(ReadWholeFile(Dir / c.Name), picture);
            struct stat status {};
            ASSERT_EQ(stat(In(c.Name).c_str(), &status), 0);
            EXPECT_EQ(status.st_uid, 65534u);
        }
    }
    std::vector<std::string> left = FilesLeft();
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"full", "new", "own", "own-read-only", "roots", "roots-open"}));
}

// Whenever a reader opens the target while a long GIF is written, it finds
// the old file or the whole new one, never a part.
TEST_F(SnapshotOutput, AReaderSeesTheOldFileOrTheWholeNewOne) {
    WriteWholeFile(Dir / "cycle.gif", "old");
    std::atomic<bool> done{false};
    std::set<std::size_t> sizesSeen;
    int reads = 0;
    std::thread reader([&] {
        while (!done.load()) {
            sizesSeen.insert(ReadWholeFile(Dir / "cycle.gif").size());
            ++reads;
        }
    });
    const SnapshotResult run = Run({"zsqr", "--scale", "4", "-o", In("cycle.gif")});
    done.store(true);
    reader.join();
    ASSERT_EQ(run.Status, 0) << run.Errors;
    const std::size_t finalSize = ReadWholeFile(Dir / "cycle.gif").size();
    EXPECT_GT(finalSize, 3u);
    EXPECT_GT(reads, 10);
    sizesSeen.erase(3);
    sizesSeen.erase(finalSize);
    EXPECT_TRUE(sizesSeen.empty()) << "a reader saw a file of " << *sizesSeen.begin() << " bytes";
}

// The kernel names an unnamed file "DIR/#INODE (deleted)" among the
// process's descriptors.
bool HoldsUnnamedFileIn(pid_t pid, const fs::path& directory) {
    std::error_code error;
    for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
        const std::string target = fs::read_symlink(fd.path(), error).string();
        if (target.starts_with(directory.string() + "/#") && target.ends_with(" (deleted)")) return true;
    }
    return false;
}

// A long export ended by a signal, once its temporary exists, or by going
// past the file size limit: the file it would have replaced stays, with
// nothing beside it.
TEST_F(SnapshotOutput, AnyEndMidWriteLeavesTheOldFileAndNoDebris) {
    for (const int signal : {SIGKILL, SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        WriteWholeFile(Dir / "cycle.gif", "old");
        const pid_t pid = StartSnapshot({"zsqr", "--scale", "16", "-o", In("cycle.gif")}, Root / "stdout", Root / "stderr");
        ASSERT_GT(pid, 0);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!HoldsUnnamedFileIn(pid, Dir) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_TRUE(HoldsUnnamedFileIn(pid, Dir)) << "no temporary appeared";
        kill(pid, signal);
        const SnapshotResult run = WaitForSnapshot(pid, Root / "stdout", Root / "stderr");
        EXPECT_EQ(run.Signal, signal);
        EXPECT_EQ(ReadWholeFile(Dir / "cycle.gif"), "old");
        EXPECT_EQ(FilesLeft(), std::vector<std::string>{"cycle.gif"});
    }
    // Beyond ulimit -f the write fails (SIGXFSZ is ignored), said in one line.
    ChildSetup limited;
    limited.FileSize = 1 << 20;
    const SnapshotResult run = Run({"zsqr", "--scale", "4", "-o", In("cycle.gif")}, limited);
    EXPECT_EQ(run.Status, 1) << "ended by signal " << run.Signal;
    EXPECT_EQ(run.Errors, "snapshot: cannot write " + In("cycle.gif") + ": File too large\n");
    EXPECT_EQ(ReadWholeFile(Dir / "cycle.gif"), "old");
    EXPECT_EQ(FilesLeft(), std::vector<std::string>{"cycle.gif"});
}

// Started with standard descriptors closed (2>&-), snapshot writes the same
// file: nothing it says goes into the picture, which would otherwise take
// the closed descriptor's number.
TEST_F(SnapshotOutput, ClosedStandardDescriptorsLeaveTheFileAsItWouldBe) {
    ASSERT_EQ(Run({"zsqr", "-o", In("open.png")}).Status, 0);
    ASSERT_EQ(Run({"zsqr", "--raw", In("open.raw")}).Status, 0);
    const struct {
        std::vector<int> Closed;
        const char* Kind;
    } cases[] = {{{2}, "png"}, {{1, 2}, "raw"}, {{0, 1, 2}, "png"}, {{2}, "raw"}};
    for (const auto& c : cases) {
        ChildSetup closed;
        closed.Closed = c.Closed;
        const std::string name = "closed." + std::string(c.Kind);
        SCOPED_TRACE(name + " with " + std::to_string(c.Closed.size()) + " closed");
        const SnapshotResult run = Run({"zsqr", std::string(c.Kind) == "raw" ? "--raw" : "-o", In(name)}, closed);
        EXPECT_EQ(run.Status, 0);
        EXPECT_TRUE(ReadWholeFile(Dir / name) == ReadWholeFile(Dir / ("open." + std::string(c.Kind))));
    }
}

// A note on threads that could not start: one line, naming the thread and
// the system's reason.
void ExpectThreadStartNote(const std::string& errors) {
    int failed = 0;
    int drew = 0;
    char reason[64] = {};
    if (std::sscanf(errors.c_str(), "snapshot: cannot start drawing thread %d: %63[^;]; drew with %d", &failed, reason, &drew) != 3) {
        ADD_FAILURE() << "not a note on threads: " << errors;
        return;
    }
    EXPECT_EQ(errors.find('\n'), errors.size() - 1) << "not one line: " << errors;
    EXPECT_TRUE(std::string(reason) == "Resource temporarily unavailable" || std::string(reason) == "Cannot allocate memory") << reason;
    EXPECT_GE(failed, 2);
    EXPECT_GE(drew, 1);
    EXPECT_LT(drew, failed);
}

// With no thread to be had beyond its own (the user's process limit
// reached), snapshot draws on the calling thread, says so in one line, and
// writes the same picture, whether the thread count is asked for or the
// default.
TEST_F(SnapshotOutput, ThreadsThatCannotStartLeaveTheDrawingToTheOnesThatDid) {
    if (!OpenToNobody()) GTEST_SKIP() << "needs root to run snapshot as the user nobody, whose process limit applies";
    const std::string noSecondThread = "snapshot: cannot start drawing thread 2: Resource temporarily unavailable; drew with 1\n";
    ChildSetup setup = Nobody();
    setup.Processes = 0;
    setup.NoLeakCheck = true;
    const struct {
        std::vector<std::string> Threads;
        std::string Errors;
    } cases[] = {
        {{"--threads", "8"}, noSecondThread},
        {{}, AllCores() > 1 ? noSecondThread : ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Threads.empty() ? "the default" : "--threads 8");
        std::vector<std::string> arguments{"zpow", "--quiet", "--raw", In("out.raw")};
        arguments.insert(arguments.end(), c.Threads.begin(), c.Threads.end());
        const SnapshotResult run = Run(arguments, setup);
        ASSERT_EQ(run.Status, 0) << run.Errors;
        EXPECT_EQ(run.Errors, c.Errors);
        EXPECT_TRUE(ReadWholeFile(Dir / "out.raw") == RawPicture("zpow"));
    }
}

// In the least address space where one thread draws (ulimit -v, to 64 KiB),
// the default and 200 threads draw too: with the threads there is room for,
// the same picture, and at most a one-line note.
TEST_F(SnapshotOutput, WhereOneThreadFitsAnyThreadCountDoes) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer needs more address space than any limit leaves";
#endif
    const auto drawsIn = [this](rlim_t bytes) {
        ChildSetup limited;
        limited.AddressSpace = bytes;
        return Run({"zsqr", "--threads", "1", "--raw", In("out.raw")}, limited).Status == 0;
    };
    constexpr rlim_t MiB = rlim_t{1} << 20;
    rlim_t fits = 4 * MiB;
    while (!drawsIn(fits) && fits < 1024 * MiB) fits += MiB;
    ASSERT_TRUE(drawsIn(fits)) << "snapshot does not run in 1 GiB";
    rlim_t tooSmall = fits - MiB;
    while (fits - tooSmall > 64 * 1024) {
        const rlim_t middle = tooSmall + (fits - tooSmall) / 2;
        (drawsIn(middle) ? fits : tooSmall) = middle;
    }
    ChildSetup limited;
    limited.AddressSpace = fits;
    for (const std::vector<std::string>& threads : {std::vector<std::string>{}, std::vector<std::string>{"--threads", "200"}}) {
        SCOPED_TRACE(threads.empty() ? "the default" : "--threads 200");
        std::vector<std::string> arguments{"zpow", "--quiet", "--raw", In("out.raw")};
        arguments.insert(arguments.end(), threads.begin(), threads.end());
        const SnapshotResult run = Run(arguments, limited);
        ASSERT_EQ(run.Status, 0) << run.Errors;
        if (!run.Errors.empty()) ExpectThreadStartNote(run.Errors);
        EXPECT_TRUE(ReadWholeFile(Dir / "out.raw") == RawPicture("zpow"));
    }
}

// Under ulimit -v, the memory the encoder will need is taken with the
// picture's before drawing: in the most address space where the run fails,
// it is refused at once as a mistake, never after the drawing.
TEST_F(SnapshotOutput, AnEncoderThatWouldNotFitIsRefusedBeforeDrawing) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers need more address space than any limit leaves";
#endif
    // Quick to draw: far out every pixel escapes at once.
    for (const char* output : {"far.png", "far.gif"}) {
        SCOPED_TRACE(output);
        const std::vector<std::string> arguments{"--view", "zsqr:centre=300+300i:width=200", "--size", "1024x1024",
                                                 "--threads", "1", "-q", "-o", In(output)};
        const auto runIn = [&](rlim_t bytes) {
            ChildSetup limited;
            limited.AddressSpace = bytes;
            return Run(arguments, limited);
        };
        constexpr rlim_t MiB = rlim_t{1} << 20;
        rlim_t fits = 8 * MiB;
        while (runIn(fits).Status != 0 && fits < 1024 * MiB) fits += 8 * MiB;
        ASSERT_EQ(runIn(fits).Status, 0) << "snapshot does not run in 1 GiB";
        rlim_t tooSmall = fits - 8 * MiB;
        while (fits - tooSmall > 4096) {
            const rlim_t middle = tooSmall + (fits - tooSmall) / 2;
            (runIn(middle).Status == 0 ? fits : tooSmall) = middle;
        }
        // A little below, where the picture fits but the encoder would not
        // (a few KiB off, the mappings' layout can tip a run either way).
        for (const rlim_t bytes : {tooSmall - 16 * 1024, tooSmall - 64 * 1024, tooSmall - 256 * 1024}) {
            const SnapshotResult run = runIn(bytes);
            EXPECT_EQ(run.Status, 2) << bytes << " bytes: " << run.Errors;
            EXPECT_EQ(run.Errors, "snapshot: a 1024x1024 picture does not fit in this process's memory\n") << bytes << " bytes";
            std::filesystem::remove(Dir / output);
        }
    }
}

}  // namespace

namespace {

// -o - writes the same bytes a file gets, PNG unless --format gif.
TEST_F(SnapshotOutput, PngAndGifGoToStandardOutputAsToAFile) {
    const struct {
        const char* Program;
        const char* File;
        std::vector<std::string> Format;
    } cases[] = {
        {"zsqr", "zsqr.png", {}},
        {"zsqr", "zsqr.png", {"--format", "png"}},
        {"plasma", "plasma.gif", {"--format", "gif"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File);
        ASSERT_EQ(Run({c.Program, "--quiet", "-o", In(c.File)}).Status, 0);
        std::vector<std::string> arguments{c.Program, "-o", "-"};
        arguments.insert(arguments.end(), c.Format.begin(), c.Format.end());
        const SnapshotResult run = Run(arguments);
        EXPECT_EQ(run.Status, 0) << run.Errors;
        EXPECT_EQ(run.Errors, "");
        EXPECT_TRUE(run.Output == ReadWholeFile(In(c.File))) << "standard output differs from " << c.File;
    }
}

// A terminal as the standard output gets no picture: one line says why.
TEST_F(SnapshotOutput, APictureIsNotWrittenToATerminal) {
    const int terminal = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(terminal, 0) << std::strerror(errno);
    ASSERT_EQ(grantpt(terminal), 0);
    ASSERT_EQ(unlockpt(terminal), 0);
    const std::string other = ptsname(terminal);
    // Held open here too, so that whatever the child wrote stays to be read.
    const int held = open(other.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(held, 0) << std::strerror(errno);
    const pid_t pid = StartSnapshot({"zsqr", "-o", "-"}, other, Root / "stderr");
    const SnapshotResult run = WaitForSnapshot(pid, Root / "nothing", Root / "stderr");
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Errors, "snapshot: -o -: the standard output is a terminal; send it to a file or a pipe\n");
    const int flags = fcntl(terminal, F_GETFL);
    fcntl(terminal, F_SETFL, flags | O_NONBLOCK);
    char byte = 0;
    EXPECT_LT(read(terminal, &byte, 1), 1) << "the terminal was written to";
    close(held);
    close(terminal);
}

}  // namespace
