/*
 * Starts children with posix_spawnp, either long-lived ones that a ChildProcess owns or short
 * tools whose two pipes RunTool drains until they close. Both prepare the child's descriptors
 * first and leave the argument and environment arrays to Spawn. A ChildProcess is running while
 * Pid is positive and Exit is empty. Reaping fills Exit, and signals, clock reads and further
 * waits check it first, because the system may give a reaped pid to another process.
 */
#include "tests/window/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <thread>

extern char** environ;

namespace {

using namespace std::chrono_literals;

// The pointers lead into the strings' own storage, so the words must outlive the array and stay
// unchanged while it is used. The null at the end is how exec finds the end of the list.
std::vector<char*> NullTerminated(std::vector<std::string>& words) {
    std::vector<char*> pointers;
    for (auto& word : words) pointers.push_back(word.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Needs at least one argument, the program itself. The vectors are taken by value because argv and
// envp want writable characters. posix_spawnp returns its error number directly, and any failure
// becomes -1, which callers read as not started.
pid_t Spawn(std::vector<std::string> arguments, Environment environment, posix_spawn_file_actions_t& actions) {
    auto argv = NullTerminated(arguments);
    auto envp = NullTerminated(environment);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) return -1;
    return pid;
}

// A child that exits with 3 gives Status 3 and Signal 0; one ended by SIGKILL keeps Status -1 and
// gets Signal 9.
ChildExit ExitOf(int status, const rusage& usage) {
    ChildExit exit;
    if (WIFEXITED(status)) exit.Status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) exit.Signal = WTERMSIG(status);
    const auto micros = [](const timeval& t) { return std::chrono::seconds(t.tv_sec) + std::chrono::microseconds(t.tv_usec); };
    exit.Cpu = micros(usage.ru_utime) + micros(usage.ru_stime);
    return exit;
}

}  // namespace

Environment CurrentEnvironmentWith(const std::vector<std::pair<std::string, std::optional<std::string>>>& changes) {
    Environment environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        // "PATH=/bin" gives "PATH"; an entry without '=' counts as a name in full, since substr
        // then takes the whole string.
        const std::string name = variable.substr(0, variable.find('='));
        bool changed = false;
        for (const auto& change : changes) changed = changed || change.first == name;
        if (!changed) environment.push_back(variable);
    }
    // Appended after the inherited entry was left out, so a replaced variable does not stand
    // twice. An empty string still sets the variable, as "NAME="; only a missing value removes it.
    for (const auto& [name, value] : changes) {
        if (value) environment.push_back(name + "=" + *value);
    }
    return environment;
}

bool FoundOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream directories(path != nullptr ? path : "/usr/bin:/bin");
    std::string directory;
    while (std::getline(directories, directory, ':')) {
        // An empty entry in PATH, as in "/bin::/usr/bin", means the current directory.
        const std::string candidate = (directory.empty() ? std::string(".") : directory) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return true;
    }
    return false;
}

// The source's Pid becomes -1, so its destructor does not kill the child that now belongs to the
// new owner.
ChildProcess::ChildProcess(ChildProcess&& other) noexcept : Pid(std::exchange(other.Pid, -1)), Exit(std::move(other.Exit)) {}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
    if (this != &other) {
        // The child held so far has to go before its Pid is overwritten, or it would run on with
        // no owner to reap it.
        KillIfRunning();
        Pid = std::exchange(other.Pid, -1);
        Exit = std::move(other.Exit);
    }
    return *this;
}

ChildProcess::~ChildProcess() { KillIfRunning(); }

// SIGKILL ends even a stopped child, so the blocking wait returns. Filling Exit marks the child as
// reaped, which keeps a second call from signalling that pid again.
void ChildProcess::KillIfRunning() {
    if (Pid > 0 && !Exit) {
        kill(Pid, SIGKILL);
        int status = 0;
        waitpid(Pid, &status, 0);
        Exit = ChildExit{};
    }
}

ChildProcess ChildProcess::Start(const std::vector<std::string>& arguments, const Environment& environment,
                                 const std::filesystem::path& errors, int extraFd) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The duplicate does not inherit close-on-exec, so descriptor 3 stays open in the program even
    // if extraFd was opened with that flag.
    if (extraFd != -1) posix_spawn_file_actions_adddup2(&actions, extraFd, 3);
    ChildProcess child;
    child.Pid = Spawn(arguments, environment, actions);
    posix_spawn_file_actions_destroy(&actions);
    return child;
}

std::optional<ChildExit> ChildProcess::WaitForExit(std::chrono::milliseconds timeout) {
    // A child that never started gives an empty result, and one already reaped gives its stored
    // exit, as the system reports an exit only once.
    if (Exit || Pid <= 0) return Exit;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        int status = 0;
        rusage usage{};
        // With WNOHANG this returns 0 while the child runs. It comes before the deadline check, so
        // a timeout of 0 ms still looks once; wait4 is used because it also delivers the processor
        // time.
        if (wait4(Pid, &status, WNOHANG, &usage) == Pid) {
            Exit = ExitOf(status, usage);
            return Exit;
        }
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(5ms);
    }
}

void ChildProcess::Send(int signal) const {
    if (Pid > 0 && !Exit) kill(Pid, signal);
}

std::optional<std::chrono::microseconds> ChildProcess::CpuSoFar() const {
    if (Pid <= 0 || Exit) return std::nullopt;
    clockid_t clock{};
    timespec used{};
    if (clock_getcpuclockid(Pid, &clock) != 0 || clock_gettime(clock, &used) != 0) return std::nullopt;
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::seconds(used.tv_sec) + std::chrono::nanoseconds(used.tv_nsec));
}

ToolResult RunTool(const std::vector<std::string>& arguments, const Environment& environment, std::chrono::milliseconds timeout) {
    ToolResult result;
    std::array<int, 2> output{};
    std::array<int, 2> errors{};
    if (pipe2(output.data(), O_CLOEXEC) != 0) return result;
    if (pipe2(errors.data(), O_CLOEXEC) != 0) {
        close(output[0]);
        close(output[1]);
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errors[1], STDERR_FILENO);
    const pid_t pid = Spawn(arguments, environment, actions);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copies of the write ends must be closed, or the reads below would never come to
    // an end of file after the tool exits.
    close(output[1]);
    close(errors[1]);

    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::array<pollfd, 2> streams{pollfd{output[0], POLLIN, 0}, pollfd{errors[0], POLLIN, 0}};
    std::array<std::string*, 2> into{&result.Output, &result.Errors};
    bool timedOut = false;
    // Both pipes are read in one loop, because a tool that fills one unread pipe would block while
    // the test waited on the other.
    while (pid > 0 && (streams[0].fd >= 0 || streams[1].fd >= 0)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // Less than a whole millisecond rounds down to 0 and counts as timed out. Stopping here
        // also keeps a negative time from poll, which would take it as no limit.
        if (left <= 0ms) {
            timedOut = true;
            break;
        }
        if (poll(streams.data(), streams.size(), static_cast<int>(left.count())) < 0) break;
        for (std::size_t i = 0; i < streams.size(); ++i) {
            if (streams[i].fd < 0 || streams[i].revents == 0) continue;
            std::array<char, 65536> buffer{};
            const ssize_t got = read(streams[i].fd, buffer.data(), buffer.size());
            if (got > 0) {
                into[i]->append(buffer.data(), static_cast<std::size_t>(got));
            } else {
                // poll skips negative descriptors and clears their revents, so a finished stream
                // stays quiet while the other is read.
                streams[i].fd = -1;
            }
        }
    }
    close(output[0]);
    close(errors[0]);
    if (pid <= 0) return result;
    if (timedOut) {
        kill(pid, SIGKILL);
        std::cerr << arguments[0] << " did not end within " << timeout.count() << " ms; killed it\n";
    }
    int status = 0;
    // Reaps the tool after a kill as well, so that no zombie stays behind.
    waitpid(pid, &status, 0);
    if (!timedOut && WIFEXITED(status)) result.Status = WEXITSTATUS(status);
    return result;
}
