// snapshot: runs a program's drawing on the in-memory platform and writes
// what the screen would show, as a PNG, an animated GIF or raw indices.

#include <cerrno>
#include <cstdio>
#include <exception>
#include <string>
#include <system_error>
#include <vector>

#include "tools/CommandLine.h"
#include "tools/snapshot/Arguments.h"
#include "tools/image/GifWriter.h"
#include "tools/snapshot/HeadlessDrawing.h"
#include "tools/snapshot/OutputFile.h"
#include "tools/image/PngWriter.h"
#include "tools/image/RawWriter.h"
#include "tools/snapshot/ViewDrawing.h"
#include "programs/AllPrograms.h"

namespace {

// The palettes of the whole cycle, starting from the current one: 255
// rotations bring it back, so the animation loops without a seam.
std::vector<DacTable> PaletteCycle() {
    std::vector<DacTable> palettes(255);
    for (DacTable& palette : palettes) {
        palette = HeadlessDac();
        RotatePalette();
    }
    return palettes;
}

void WritePicture(std::FILE* file, const SnapshotOptions& options) {
    switch (options.Kind) {
        case OutputKind::Png: WritePng(file, HeadlessVisibleScreen(), HeadlessDac(), options.Enlarge); break;
        case OutputKind::Gif: WriteGif(file, HeadlessVisibleScreen(), PaletteCycle(), options.Enlarge); break;
        case OutputKind::Raw: WriteRaw(file, HeadlessVisibleScreen()); break;
    }
}

bool ToStandardOutput(const SnapshotOptions& options) { return options.Kind == OutputKind::Raw && options.Output == "-"; }

// Drawing on fewer threads than asked for is worth a word, not a failure;
// a drawing of its own has no use for more than one.
template <class P>
void Draw(const SnapshotOptions& options) {
    WorkerPool threads(EscapeTimeProgram<P> ? options.Threads : 1);
    NoteThreadsNotStarted("snapshot", threads);
    if (options.ChosenView) {
        DrawViewOnHeadless<P>(*options.ChosenView, threads);
    } else {
        DrawOnHeadless<P>(threads);
    }
}

// What a file written holds, for the line saying so.
std::string Contents(const SnapshotOptions& options) {
    const std::string size = std::to_string(OutputWidth(options.Enlarge)) + "x" + std::to_string(OutputHeight(options.Enlarge));
    switch (options.Kind) {
        case OutputKind::Png: return size + ", indexed PNG";
        case OutputKind::Gif: return size + ", 255 frames";
        case OutputKind::Raw: break;
    }
    return std::to_string(ScreenBytes) + " palette indices";
}

template <class P>
void Snapshot(const SnapshotOptions& options) {
    // Opened first, so that an output that cannot be written fails at once.
    OutputFile output(ToStandardOutput(options) ? "/dev/stdout" : options.Output);
    Draw<P>(options);
    RotatePaletteTimes(options.Rotations);
    WritePicture(output.Stream(), options);
    output.Finish();
    // A device, FIFO or the standard output is written in place, and no file
    // is there to name.
    if (!options.Quiet && output.ReplacesAFile()) {
        std::fprintf(stderr, "snapshot: wrote %s: %s\n", options.Output.c_str(), Contents(options).c_str());
    }
}

std::string OutputName(const SnapshotOptions& options) {
    return ToStandardOutput(options) ? "standard output" : options.Output;
}

}  // namespace

int main(int argc, char** argv) {
    const ParsedArguments parsed = ParseArguments(argc, argv, AllCores());
    if (parsed.Action == SnapshotAction::Exit) return parsed.ExitStatus;
    if (parsed.Action == SnapshotAction::List) {
        errno = 0;
        for (const auto name : ProgramNames(AllPrograms{})) std::printf("%.*s\n", static_cast<int>(name.size()), name.data());
        return StatusAfterPrinting("snapshot", "the list");
    }

    const SnapshotOptions& options = parsed.Options;
    try {
        const bool known = WithProgramNamed(AllPrograms{}, options.Program,
                                            [&options]<class P>(std::type_identity<P>) { Snapshot<P>(options); });
        if (!known) {
            std::fprintf(stderr, "snapshot: unknown program '%s' (snapshot --list names them)\n", PrintableText(options.Program).c_str());
            return UsageFailure;
        }
    } catch (const std::system_error& e) {
        std::fprintf(stderr, "snapshot: cannot write %s: %s\n", OutputName(options).c_str(), e.code().message().c_str());
        return OutputFailure;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "snapshot: cannot write %s: %s\n", OutputName(options).c_str(), e.what());
        return OutputFailure;
    }
    return 0;
}
