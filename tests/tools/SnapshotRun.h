#pragma once
// Runs the built snapshot executable (its path comes from the build) with its
// standard output and error captured, and a scratch directory per test.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

inline std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteWholeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

struct SnapshotResult {
    int Status = -1;      // the exit status, or -1 when ended by a signal
    int Signal = 0;       // the signal that ended it, if one did
    std::string Output;   // standard output
    std::string Errors;   // standard error
};

// What the child becomes before it runs snapshot: another user, and limits
// on what it may use. Zero leaves a setting as the test has it.
struct ChildSetup {
    uid_t User = 0;
    gid_t Group = 0;
    rlim_t Processes = RLIM_INFINITY;  // RLIMIT_NPROC, which threads count against
    rlim_t FileSize = RLIM_INFINITY;   // RLIMIT_FSIZE, beyond which a write raises SIGXFSZ
    rlim_t AddressSpace = RLIM_INFINITY;  // RLIMIT_AS, which thread stacks count against
    rlim_t Stack = RLIM_INFINITY;         // RLIMIT_STACK, the main thread's stack (ulimit -s)
    // Standard descriptors the child starts with closed, as `2>&-` leaves them.
    std::vector<int> Closed = {};
    // A directory mounted on /dev for the child alone, in a mount namespace
    // of its own (root only); the child exits with status 124 where it
    // cannot have one.
    std::string PrivateDev = {};
    // The sanitizers' leak check needs a thread of its own at exit.
    bool NoLeakCheck = false;
};

// The user "nobody" for tests that need an ordinary user's view; they skip
// where it does not exist or the test cannot become it.
inline ChildSetup Nobody() { return {65534, 65534}; }

// Starts snapshot with the arguments, its standard output and error going to
// the given files; returns its process id. The signals a test sends have
// their default actions in it, even where the test runs with them ignored,
// and it dumps no core.
inline pid_t StartSnapshot(const std::vector<std::string>& arguments, const std::filesystem::path& output,
                           const std::filesystem::path& errors, const ChildSetup& setup = {}) {
    std::vector<std::string> words{SNAPSHOT_EXECUTABLE};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    std::vector<std::string> variables;
    for (char** e = environ; *e != nullptr; ++e) {
        if (!setup.NoLeakCheck || !std::string_view(*e).starts_with("ASAN_OPTIONS=")) variables.emplace_back(*e);
    }
    if (setup.NoLeakCheck) variables.emplace_back("ASAN_OPTIONS=detect_leaks=0");
    std::vector<char*> envp;
    for (auto& v : variables) envp.push_back(v.data());
    envp.push_back(nullptr);

    // Between fork and exec only async-signal-safe calls: the test may have
    // threads of its own running.
    const pid_t pid = fork();
    if (pid != 0) return pid;
    const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int err = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0 || err < 0 || dup2(out, STDOUT_FILENO) < 0 || dup2(err, STDERR_FILENO) < 0) _exit(127);
    for (const int fd : setup.Closed) close(fd);
    struct sigaction defaults {};
    defaults.sa_handler = SIG_DFL;
    for (const int s : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGXFSZ}) sigaction(s, &defaults, nullptr);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    const struct rlimit noCore {0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    if (!setup.PrivateDev.empty() &&
        (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
         mount(setup.PrivateDev.c_str(), "/dev", nullptr, MS_BIND, nullptr) != 0)) {
        _exit(124);
    }
    if (setup.User != 0) {
        if (setgroups(0, nullptr) != 0 || setgid(setup.Group) != 0 || setuid(setup.User) != 0) _exit(126);
    }
    // Set once the user is changed: a limit already passed at setuid would
    // stop the exec itself.
    const struct rlimit processes {setup.Processes, setup.Processes};
    const struct rlimit fileSize {setup.FileSize, setup.FileSize};
    const struct rlimit addressSpace {setup.AddressSpace, setup.AddressSpace};
    if (setup.Processes != RLIM_INFINITY && setrlimit(RLIMIT_NPROC, &processes) != 0) _exit(125);
    if (setup.FileSize != RLIM_INFINITY && setrlimit(RLIMIT_FSIZE, &fileSize) != 0) _exit(125);
    if (setup.AddressSpace != RLIM_INFINITY && setrlimit(RLIMIT_AS, &addressSpace) != 0) _exit(125);
    const struct rlimit stack {setup.Stack, setup.Stack};
    if (setup.Stack != RLIM_INFINITY && setrlimit(RLIMIT_STACK, &stack) != 0) _exit(125);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
}

inline SnapshotResult WaitForSnapshot(pid_t pid, const std::filesystem::path& output, const std::filesystem::path& errors) {
    SnapshotResult result;
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) {
        ADD_FAILURE() << "cannot run " << SNAPSHOT_EXECUTABLE;
        return result;
    }
    if (WIFEXITED(status)) result.Status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.Signal = WTERMSIG(status);
    result.Output = ReadWholeFile(output);
    result.Errors = ReadWholeFile(errors);
    return result;
}

// A test's own scratch directory, removed afterwards; the captured streams
// are kept outside it, so that it holds only what snapshot wrote.
class SnapshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "snapshot-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        Root = pattern;
        Dir = Root / "out";
        std::filesystem::create_directory(Dir);
    }
    void TearDown() override { std::filesystem::remove_all(Root); }

    SnapshotResult Run(const std::vector<std::string>& arguments, const ChildSetup& setup = {}) {
        return WaitForSnapshot(StartSnapshot(arguments, Root / "stdout", Root / "stderr", setup), Root / "stdout", Root / "stderr");
    }

    // Lets the user "nobody" reach the scratch directory and make files in
    // it (sticky, as /tmp is); false where the test cannot run as another
    // user.
    bool OpenToNobody() {
        if (geteuid() != 0) return false;
        std::filesystem::permissions(Root, std::filesystem::perms(0755));
        std::filesystem::permissions(Dir, std::filesystem::perms(01777));
        return true;
    }

    std::string In(const std::string& name) const { return (Dir / name).string(); }

    // Every name in the scratch directory, hidden ones too.
    std::vector<std::string> FilesLeft() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Dir)) names.push_back(entry.path().filename().string());
        return names;
    }

    std::filesystem::path Root;
    std::filesystem::path Dir;
};
