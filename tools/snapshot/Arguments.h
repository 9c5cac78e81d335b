#pragma once
// The command line of snapshot.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "tools/CommandLine.h"
#include "tools/image/Enlargement.h"
#include "tools/view/View.h"

enum class OutputKind { Png, Gif, Raw };

struct SnapshotOptions {
    std::string Program;
    OutputKind Kind = OutputKind::Png;
    std::string Output;  // a file name, or "-" for standard output
    std::uint64_t Rotations = 0;
    Enlargement Enlarge;
    int Threads = 1;
    std::optional<View> ChosenView;  // the program's own view when empty
    Raster Size = ScreenRaster;      // the picture's columns and rows
    bool Quiet = false;              // no line naming the file written
};

enum class SnapshotAction { Draw, List, Exit };

struct ParsedArguments {
    SnapshotAction Action = SnapshotAction::Exit;
    SnapshotOptions Options;
    int ExitStatus = 0;  // for Exit
};

inline constexpr int OutputFailure = 1;
// The most columns or rows a picture may have.
inline constexpr int MaxPictureSide = 16384;

// Prints the help to standard output, or one line naming a mistake to
// standard error, and then asks for the exit with ExitStatus.
ParsedArguments ParseArguments(int argc, const char* const* argv, int defaultThreads);
