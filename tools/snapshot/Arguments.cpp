/*
 * Turns the command line of the snapshot tool into a SnapshotOptions and an action, list or draw,
 * or else into an exit status. Options are first declared against local variables and fields of
 * the result, with the pairs that cannot go together. The checks that need several options at once
 * then run in one callable handed to ParseCommandLine: the view settles the program, the program
 * and view settle whether the size will do, and the output settles the format. The helpers read
 * one text each and throw CLI::ValidationError with the option's name when it will not do.
 */
#include "tools/snapshot/Arguments.h"

#include <unistd.h>

#include <cctype>
#include <charconv>
#include <string_view>

#include "tools/CommandLine.h"

namespace {

// Each rotation is made as on the screen, one by one: the count is capped
// to keep a run short.
constexpr std::uint64_t MaxRotations = 1'000'000;

// The case of the name's ending does not matter, so "A.PNG" is a PNG; the suffixes passed in must
// be lower case, since only the name's side is lowered.
OutputKind KindOfFileName(std::string_view name) {
    const auto endsWith = [name](std::string_view suffix) {
        // A name that is only the suffix, such as ".png", does not match. The test also keeps the
        // subtraction below from wrapping round for names shorter than the suffix.
        if (name.size() <= suffix.size()) return false;
        const std::string_view tail = name.substr(name.size() - suffix.size());
        for (std::size_t i = 0; i < suffix.size(); ++i) {
            // std::tolower is undefined for negative values other than EOF, which a plain char
            // above 127 may be, hence the cast.
            if (std::tolower(static_cast<unsigned char>(tail[i])) != suffix[i]) return false;
        }
        return true;
    };
    if (endsWith(".png")) return OutputKind::Png;
    if (endsWith(".gif")) return OutputKind::Gif;
    throw CLI::ValidationError("-o: '" + std::string(name) + "' names no format: end it in .png or .gif");
}

// Matched exactly, unlike a file name's ending: "PNG" is refused here.
OutputKind KindOfFormat(const std::string& format) {
    if (format == "png") return OutputKind::Png;
    if (format == "gif") return OutputKind::Gif;
    throw CLI::ValidationError("--format: '" + PrintableText(format) + "' is not png or gif");
}

// WIDTHxHEIGHT, each from 2 to MaxPictureSide.
Raster SizeNamed(const std::string& text) {
    // The first lower-case x divides the text. In "10x20x30" the height is then "20x30", which
    // side refuses for its x.
    const auto cross = text.find('x');
    const auto side = [](std::string_view digits) {
        int value = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // from_chars alone would take a leading minus and stop quietly at the first character that
        // is no digit; the digit test refuses both, and error catches a number too large for int.
        const bool whole = !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos &&
                           error == std::errc{} && end == digits.data() + digits.size();
        // 0 can stand for failure because no side below 2 is accepted.
        return whole && value >= 2 && value <= MaxPictureSide ? value : 0;
    };
    const std::string_view all = text;
    const int width = cross == std::string::npos ? 0 : side(all.substr(0, cross));
    // With the x last, as in "1920x", substr starts at the very end, which is allowed, and gives
    // an empty text that side turns into 0.
    const int height = cross == std::string::npos ? 0 : side(all.substr(cross + 1));
    if (width == 0 || height == 0) {
        throw CLI::ValidationError("--size: '" + PrintableText(text) + "' is not WIDTHxHEIGHT with each from 2 to " +
                                   std::to_string(MaxPictureSide) + ", as 1920x1080");
    }
    return {width, height};
}

}  // namespace

// ExitStatus is set only when the run ends with parsing; otherwise Action says what to do.
ParsedArguments ParseArguments(int argc, const char* const* argv, int defaultThreads) {
    ParsedArguments parsed;
    SnapshotOptions& options = parsed.Options;
    // Set before parsing, so that it stays unless --threads replaces it.
    options.Threads = defaultThreads;
    bool list = false;
    std::string rawOutput;

    CLI::App app{"Draws a program's picture on an in-memory screen and writes what the screen shows.", "snapshot"};
    AddVersionFlag(app);
    app.add_flag("--list", list, "Name the programs, one a line");
    app.add_option("PROGRAM", options.Program, "The program to draw (with --view, the view's own unless named)");
    auto* output = app.add_option("-o,--output", options.Output,
                                  "Write the picture to FILE.png, or the whole palette cycle to FILE.gif "
                                  "(- for standard output, in the --format given)")
                       ->type_name("FILE");
    std::string format;
    auto* formatted = app.add_option("--format", format, "The format of -o -: png (the default) or gif")->type_name("FORMAT");
    // Kept apart from options.Output until the checks, which move it there once --raw is known to
    // be the one given.
    auto* raw = app.add_option("--raw", rawOutput, "Write the 64000 palette indices, row-major, to FILE (- for standard output)")
                    ->type_name("FILE");
    auto* rotations = app.add_option("--rotations", options.Rotations,
                                     "First rotate the palette K times, as the screen shows it K retraces into the cycling")
                          ->type_name("K")
                          ->transform(DecimalIn<std::uint64_t>(0, MaxRotations));
    auto* scale = app.add_option("--scale", options.Enlarge.Scale, "Enlarge by N whole pixels")
                      ->type_name("N")
                      ->transform(DecimalIn(1, MaxScale));
    auto* aspect = app.add_flag("--aspect", options.Enlarge.Aspect,
                                "Stretch to the monitor's 4:3 shape: 320N x 240N, rows repeated by nearest neighbour");
    app.add_option("--threads", options.Threads, "Draw an escape-time picture with at most N threads (default: all cores)")
                        ->type_name("N")
                        ->transform(DecimalIn(1, 1 << 16));
    std::string size;
    auto* sized = app.add_option("--size", size, "Draw an escape-time picture at W x H pixels (default: 320x200, the screen's)")
                      ->type_name("WxH");
    std::string viewLine;
    auto* view = app.add_option("--view", viewLine, "Draw this view, a line as explore's C key prints it, or PROGRAM:centre=RE+IMi:width=W")
                     ->type_name("VIEW");
    app.add_flag("-q,--quiet", options.Quiet, "Say nothing on success (else one line on standard error names the file written)");
    output->excludes(raw);
    formatted->excludes(raw);
    // Each excludes call returns the option it was called on, so all three exclusions belong to
    // --raw.
    raw->excludes(rotations)->excludes(scale)->excludes(aspect);
    sized->excludes(scale)->excludes(aspect);
    app.footer(
        "Examples:\n"
        "  snapshot zsqr -o zsqr.png\n"
        "  snapshot zsqr --scale 3 --aspect -o zsqr-wallpaper.png\n"
        "  snapshot plasma -o plasma.gif\n"
        "  snapshot zsqr -o - | display\n"
        "  snapshot izsqr --raw - | od -An -tu1 | head\n"
        "  snapshot zsqr --view zsqr:ffe00000,00200000:00200000,ffe00000 -o centre.png\n"
        "  snapshot --view zsqr:centre=-0.5+0.1i:width=0.5 -o zsqr-typed.png\n"
        "  snapshot --view zsqr:centre=0.75+0i:width=0.01:cap=2000:colours=stretch \\\n"
        "      --size 1920x1080 -o neck.png\n"
        "Exit status: 0 when the file is written, 1 when it cannot be, 2 for a mistake in the command line.");

    const auto exitStatus = ParseCommandLine(app, argc, argv, [&] {
        // --list needs neither a program nor an output, so none of the demands below apply to it.
        if (list) return;
        if (view->count() != 0) {
            // A view's steps need only be whole at the size drawn, checked
            // below once that is known.
            const Raster drawnAt = sized->count() != 0 ? Raster{2, 2} : ScreenRaster;
            options.ChosenView =
                ViewOption(viewLine, options.Program.empty() ? nullptr : &options.Program, drawnAt, ViewFormats::All);
            // From here on the program is the view's, so --view alone satisfies the test for
            // PROGRAM that follows.
            options.Program = ProgramNameOf(options.ChosenView->Program);
        }
        if (options.Program.empty()) throw CLI::RequiredError("PROGRAM (snapshot --list names them)");
        if (sized->count() != 0) {
            options.Size = SizeNamed(size);
            const auto program = ProgramIndexNamed(options.Program);
            // A program without a plane still accepts --size when it asks for exactly the screen's
            // 320x200.
            if (program && !HasPlane(*program) && (options.Size.Width != ScreenWidth || options.Size.Height != ScreenHeight)) {
                throw CLI::ValidationError("--size: " + options.Program + " is drawn only at 320x200");
            }
            if (program) {
                // Without --view the program's own view is tested, as the size can be too fine for
                // that one too.
                if (const auto problem = ViewProblem(options.ChosenView.value_or(OwnView(*program)), options.Size)) {
                    throw CLI::ValidationError("--size: at " + size + " " + std::string(*problem));
                }
            }
        }
        if (output->count() == 0 && raw->count() == 0) throw CLI::RequiredError("-o FILE or --raw FILE");
        if (raw->count() != 0) {
            // Checked here because raw output has no ending to test; an empty name after -o is
            // refused by KindOfFileName instead.
            if (rawOutput.empty()) throw CLI::ValidationError("--raw: an empty name names no file (- is standard output)");
            options.Kind = OutputKind::Raw;
            options.Output = rawOutput;
        } else if (options.Output == "-") {
            options.Kind = KindOfFormat(formatted->count() != 0 ? format : "png");
            // A picture's bytes would only garble the terminal.
            if (isatty(STDOUT_FILENO)) throw CLI::ValidationError("-o -: the standard output is a terminal; send it to a file or a pipe");
        } else {
            if (formatted->count() != 0) throw CLI::ValidationError("--format: only with -o -, as a file's name says its format");
            options.Kind = KindOfFileName(options.Output);
        }
    });
    if (exitStatus) {
        parsed.ExitStatus = *exitStatus;
        return parsed;
    }
    if (list) {
        parsed.Action = SnapshotAction::List;
        return parsed;
    }
    parsed.Action = SnapshotAction::Draw;
    return parsed;
}
