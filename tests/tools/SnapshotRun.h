#pragma once
// Runs the built snapshot executable (its path comes from the build) with its
// standard output and error captured, and a scratch directory per test.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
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

// Starts snapshot with the arguments, its standard output and error going to
// the given files; returns its process id.
inline pid_t StartSnapshot(const std::vector<std::string>& arguments, const std::filesystem::path& output,
                           const std::filesystem::path& errors) {
    std::vector<std::string> words{SNAPSHOT_EXECUTABLE};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Started with the default actions of the signals a test sends, even
    // where the test itself runs with them ignored.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return failed == 0 ? pid : -1;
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

    SnapshotResult Run(const std::vector<std::string>& arguments) {
        return WaitForSnapshot(StartSnapshot(arguments, Root / "stdout", Root / "stderr"), Root / "stdout", Root / "stderr");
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
