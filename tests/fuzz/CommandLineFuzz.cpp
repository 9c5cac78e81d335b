// snapshot's and explore's command lines on any bytes, the arguments split at
// NUL bytes: each parser either accepts them, and the options it gives,
// written out again as a command line, parse to the same options; or answers
// --help, --version or --list, saying nothing on standard error; or refuses
// them with status 2 and one line on standard error, "TOOL: REASON", with no
// control character in it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "tools/explore/ExploreArguments.h"
#include "tools/snapshot/Arguments.h"
#include "tests/fuzz/Printable.h"
#include "tools/view/ViewLine.h"

namespace {

// What a parser writes to standard error, caught in memory: the parsers
// write through the stream stderr, which glibc lets a program replace; the
// descriptor stays the fuzzer's, for its own and the sanitizers' reports.
char Caught[1 << 16];

template <class Parse>
auto Parsed(const std::vector<std::string>& arguments, std::string& errors, Parse parse) {
    std::vector<const char*> argv;
    for (const std::string& a : arguments) argv.push_back(a.c_str());
    std::FILE* const fuzzers = stderr;
    std::FILE* caught = fmemopen(Caught, sizeof Caught, "w");
    if (caught == nullptr) std::abort();
    stderr = caught;
    auto parsed = parse(static_cast<int>(argv.size()), argv.data());
    stderr = fuzzers;
    std::fflush(caught);
    const long length = std::ftell(caught);
    std::fclose(caught);
    errors.assign(Caught, static_cast<std::size_t>(length < 0 ? 0 : length));
    return parsed;
}

// One line naming the tool, and the refusal's reason, printable.
void CheckRefusal(std::string_view tool, const std::string& errors) {
    const std::string start = std::string(tool) + ": ";
    if (!errors.starts_with(start) || errors.size() <= start.size() + 1 || !errors.ends_with('\n') ||
        !Printable(std::string_view(errors).substr(0, errors.size() - 1))) {
        std::abort();
    }
}

ParsedArguments ParseSnapshot(const std::vector<std::string>& arguments, std::string& errors) {
    return Parsed(arguments, errors, [](int argc, const char* const* argv) { return ParseArguments(argc, argv, 4); });
}

ParsedExploreArguments ParseExplore(const std::vector<std::string>& arguments, std::string& errors) {
    return Parsed(arguments, errors, [](int argc, const char* const* argv) { return ParseExploreArguments(argc, argv, 4); });
}

// The options as a command line: every option in its --NAME=VALUE form, the
// program last after "--", whatever its first character.
std::vector<std::string> SnapshotLine(const SnapshotOptions& options) {
    std::vector<std::string> line{"snapshot"};
    line.push_back((options.Kind == OutputKind::Raw ? "--raw=" : "--output=") + options.Output);
    if (options.Rotations != 0) line.push_back("--rotations=" + std::to_string(options.Rotations));
    if (options.Enlarge.Scale != 1) line.push_back("--scale=" + std::to_string(options.Enlarge.Scale));
    if (options.Enlarge.Aspect) line.push_back("--aspect");
    line.push_back("--threads=" + std::to_string(options.Threads));
    if (options.ChosenView) line.push_back("--view=" + ViewLine(*options.ChosenView));
    if (options.Size.Width != ScreenWidth || options.Size.Height != ScreenHeight) {
        line.push_back("--size=" + std::to_string(options.Size.Width) + "x" + std::to_string(options.Size.Height));
    }
    if (options.Quiet) line.push_back("--quiet");
    line.push_back("--");
    line.push_back(options.Program);
    return line;
}

bool SameOptions(const SnapshotOptions& a, const SnapshotOptions& b) {
    return a.Program == b.Program && a.Kind == b.Kind && a.Output == b.Output && a.Rotations == b.Rotations &&
           a.Enlarge.Scale == b.Enlarge.Scale && a.Enlarge.Aspect == b.Enlarge.Aspect && a.Threads == b.Threads &&
           a.ChosenView == b.ChosenView && a.Size.Width == b.Size.Width && a.Size.Height == b.Size.Height && a.Quiet == b.Quiet;
}

void CheckSnapshot(const std::vector<std::string>& arguments) {
    std::string errors;
    const ParsedArguments parsed = ParseSnapshot(arguments, errors);
    if (parsed.Action == SnapshotAction::Exit) {
        if (parsed.ExitStatus == 2) return CheckRefusal("snapshot", errors);
        if (parsed.ExitStatus != 0 || !errors.empty()) std::abort();
        return;
    }
    if (!errors.empty()) std::abort();
    if (parsed.Action != SnapshotAction::Draw) return;
    const ParsedArguments again = ParseSnapshot(SnapshotLine(parsed.Options), errors);
    if (again.Action != SnapshotAction::Draw || !SameOptions(again.Options, parsed.Options)) std::abort();
}

void CheckExplore(std::vector<std::string> arguments) {
    arguments.front() = "explore";
    std::string errors;
    const ParsedExploreArguments parsed = ParseExplore(arguments, errors);
    if (parsed.Action == ExploreAction::Exit) {
        if (parsed.ExitStatus == 2) return CheckRefusal("explore", errors);
        if (parsed.ExitStatus != 0 || !errors.empty()) std::abort();
        return;
    }
    if (!errors.empty()) std::abort();
    const ExploreOptions& options = parsed.Options;
    std::vector<std::string> line{"explore", "--view=" + ViewLine(options.Start), "--threads=" + std::to_string(options.Threads)};
    if (options.DeepenWithZoom) line.push_back("--deepen");
    const ParsedExploreArguments again = ParseExplore(line, errors);
    if (again.Action != ExploreAction::Run || !(again.Options.Start == options.Start) || again.Options.Threads != options.Threads ||
        again.Options.DeepenWithZoom != options.DeepenWithZoom) {
        std::abort();
    }
}

}  // namespace

// The help and the version go to standard output, which is of no interest.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const int null = open("/dev/null", O_WRONLY);
    if (null < 0 || dup2(null, STDOUT_FILENO) < 0) std::abort();
    close(null);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> arguments{"snapshot"};
    for (std::size_t start = 0; start <= bytes.size() && !bytes.empty();) {
        const std::size_t end = std::min(bytes.find('\0', start), bytes.size());
        arguments.emplace_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    CheckSnapshot(arguments);
    CheckExplore(arguments);
    return 0;
}
