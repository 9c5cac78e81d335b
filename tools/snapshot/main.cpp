// snapshot: runs a program's drawing on the in-memory platform and writes
// what the screen would show, as a PNG, an animated GIF or raw indices.

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "tools/CommandLine.h"
#include "tools/snapshot/Arguments.h"
#include "tools/image/GifWriter.h"
#include "tools/snapshot/HeadlessDrawing.h"
#include "tools/snapshot/HeldMemory.h"
#include "tools/snapshot/OutputFile.h"
#include "tools/image/PngWriter.h"
#include "tools/image/RawWriter.h"
#include "tools/view/ViewLine.h"
#include "tools/snapshot/ViewDrawing.h"
#include "programs/AllPrograms.h"
#include "viewer/StandardDescriptors.h"

namespace {

// The palettes of the whole cycle, starting from the picture's: 255
// rotations bring it back, so the animation loops without a seam.
std::vector<DacTable> PaletteCycle(const DacTable& colours) {
    std::vector<DacTable> palettes(255);
    for (std::size_t i = 0; i < palettes.size(); ++i) palettes[i] = RotatedColours(colours, i);
    return palettes;
}

// The view as the file shows it: --rotations turns its colours further,
// and 255 rotations bring them back.
View ShownView(const SnapshotOptions& options) {
    View shown = *options.ChosenView;
    shown.Rotation = static_cast<std::uint8_t>((shown.Rotation + options.Rotations % 255) % 255);
    return shown;
}

// A view line is written into a PNG of a view, so that the file says what
// it shows, and snapshot --view of that line makes it again.
void WritePicture(std::FILE* file, const SnapshotOptions& options, const ViewPicture& picture) {
    switch (options.Kind) {
        case OutputKind::Png:
            WritePng(file, picture.Image(), picture.Colours, options.Enlarge, options.ChosenView ? ViewLine(ShownView(options)) : "");
            break;
        case OutputKind::Gif: WriteGif(file, picture.Image(), PaletteCycle(picture.Colours), options.Enlarge); break;
        case OutputKind::Raw: WriteRaw(file, picture.Indices); break;
    }
}

bool ToStandardOutput(const SnapshotOptions& options) { return options.Output == "-"; }

// Drawing on fewer threads than asked for is worth a word, not a failure;
// a drawing of its own has no use for more than one. The threads start as
// the picture's work calls for them.
template <class P>
void Draw(const SnapshotOptions& options, ViewPicture& picture) {
    WorkerPool threads(EscapeTimeProgram<P> ? options.Threads : 1, ThreadUse::ByWork);
    const View own = OwnView(*ProgramIndexNamed(P::Name));
    DrawView<P>(options.ChosenView.value_or(own), !options.ChosenView, threads, picture);
    NoteThreadsNotStarted("snapshot", threads);
    picture.Colours = RotatedColours(picture.Colours, options.Rotations);
}

// What a file written holds, for the line saying so.
std::string Contents(const SnapshotOptions& options, const ViewPicture& picture) {
    const IndexedImage image = picture.Image();
    const std::string size = std::to_string(OutputWidth(options.Enlarge, image)) + "x" + std::to_string(OutputHeight(options.Enlarge, image));
    switch (options.Kind) {
        case OutputKind::Png: return size + ", indexed PNG";
        case OutputKind::Gif: return size + ", 255 frames";
        case OutputKind::Raw: break;
    }
    return std::to_string(picture.Indices.size()) + " palette indices";
}

// What the encoder and the stream it writes to may take once the picture is
// drawn, with room to spare: zlib's state at level 9 (256 KiB), the GIF's 255
// palettes (195 KiB), rows of the output's width, and the heap's growth.
std::size_t EncoderRoom(const SnapshotOptions& options) {
    constexpr std::size_t KiB = 1024;
    if (options.Kind == OutputKind::Raw) return 256 * KiB;
    const int width = options.Size.Width * options.Enlarge.Scale;
    return 512 * KiB + 4 * static_cast<std::size_t>(width);
}

template <class P>
void Snapshot(const SnapshotOptions& options, ViewPicture& picture, HeldMemory& encoderRoom) {
    // Opened first, so that an output that cannot be written fails at once.
    OutputFile output(ToStandardOutput(options) ? "/dev/stdout" : options.Output);
    Draw<P>(options, picture);
    encoderRoom.Release();
    WritePicture(output.Stream(), options, picture);
    output.Finish();
    // A device, FIFO or the standard output is written in place, and no file
    // is there to name.
    if (!options.Quiet && output.ReplacesAFile()) {
        std::fprintf(stderr, "snapshot: wrote %s: %s\n", PrintableText(options.Output).c_str(), Contents(options, picture).c_str());
    }
}

// As typed, but printable.
std::string OutputName(const SnapshotOptions& options) {
    return ToStandardOutput(options) ? "standard output" : PrintableText(options.Output);
}

}  // namespace

int main(int argc, char** argv) {
    OpenClosedStandardDescriptors();
    // A file larger than ulimit -f allows fails its write with EFBIG, said
    // in one line, rather than ending the process without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    const ParsedArguments parsed = ParseArguments(argc, argv, AllCores());
    if (parsed.Action == SnapshotAction::Exit) return parsed.ExitStatus;
    if (parsed.Action == SnapshotAction::List) {
        errno = 0;
        for (const auto name : ProgramNames(AllPrograms{})) std::printf("%.*s\n", static_cast<int>(name.size()), name.data());
        return StatusAfterPrinting("snapshot", "the list");
    }

    const SnapshotOptions& options = parsed.Options;
    // Held before any work, so that a picture too large fails at once.
    std::optional<ViewPicture> picture;
    std::optional<HeldMemory> encoderRoom;
    try {
        picture.emplace(options.Size);
        encoderRoom.emplace(EncoderRoom(options));
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "snapshot: a %dx%d picture does not fit in this process's memory\n", options.Size.Width,
                     options.Size.Height);
        return UsageFailure;
    }
    try {
        const bool known = WithProgramNamed(AllPrograms{}, options.Program,
                                            [&]<class P>(std::type_identity<P>) { Snapshot<P>(options, *picture, *encoderRoom); });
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
