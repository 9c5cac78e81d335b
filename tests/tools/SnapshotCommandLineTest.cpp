/*
 * Runs the snapshot tool with chosen arguments and holds its exit status, standard output and
 * standard error to exact expectations. Each test passes its arguments to Run and reads the three
 * back from the result. Requests for information answer on standard output, while reports on files
 * and complaints go to standard error. Tests that name files work under Dir, where In gives the
 * path to pass and FilesLeft shows what remains, so files made by earlier cases of a test are
 * still there for later ones.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/tools/SnapshotRun.h"
#include "programs/AllPrograms.h"

namespace {

using SnapshotCommandLine = SnapshotTest;

// Counts bytes without the newline. For "ab\nabcd" the passes measure 2 and then 4, so the result
// is 4; empty text gives 0.
std::size_t LongestLine(const std::string& text) {
    std::size_t longest = 0;
    for (std::size_t start = 0; start < text.size();) {
        // A last line without a newline makes find return npos, the largest size_t, so min falls
        // back to the text's end and the loop then stops.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        longest = std::max(longest, end - start);
        start = end + 1;
    }
    return longest;
}

TEST_F(SnapshotCommandLine, ListNamesEveryProgramOneALine) {
    std::string expected;
    for (const auto name : ProgramNames(AllPrograms{})) expected += std::string(name) + "\n";
    const SnapshotResult run = Run({"--list"});
    EXPECT_EQ(run.Status, 0);
    // Equality fixes the order and the final newline too; the expected text follows AllPrograms,
    // so a new program needs no edit here.
    EXPECT_EQ(run.Output, expected);
    EXPECT_EQ(run.Errors, "");
}

TEST_F(SnapshotCommandLine, VersionNamesTheToolAndItsVersion) {
    const SnapshotResult run = Run({"--version"});
    EXPECT_EQ(run.Status, 0);
    // rfind from position 0 can match only at the very start, which makes this a prefix test.
    EXPECT_EQ(run.Output.rfind("snapshot (FixFractals) ", 0), 0u) << run.Output;
    EXPECT_EQ(run.Errors, "");
}

TEST_F(SnapshotCommandLine, HelpGivesTheUsage) {
    const SnapshotResult run = Run({"--help"});
    EXPECT_EQ(run.Status, 0);
    EXPECT_NE(run.Output.find("Usage: snapshot"), std::string::npos) << run.Output;
    for (const char* option : {"--list", "-o", "--raw", "--rotations", "--scale", "--aspect", "--threads"}) {
        EXPECT_NE(run.Output.find(option), std::string::npos) << option;
    }
    // The width is exact: help whose longest line shrinks to 79 bytes fails just as one of 81
    // does.
    EXPECT_EQ(LongestLine(run.Output), 80u) << run.Output;
}

TEST_F(SnapshotCommandLine, VersionIsOneLineAsTheProgramsGiveIt) {
    const SnapshotResult run = Run({"--version"});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Output.rfind("snapshot (FixFractals) 2.1.0\n", 0), 0u) << run.Output;
    // The first newline must be the last byte, so nothing follows the version line. Empty output
    // would pass here, as both sides become npos, and is ruled out by the prefix test above.
    EXPECT_EQ(run.Output.find('\n'), run.Output.size() - 1) << run.Output;
    EXPECT_EQ(run.Errors, "");
}

// A file written is named in one line on standard error; the standard
// output, and --quiet, have none.
TEST_F(SnapshotCommandLine, SuccessIsOneLineNamingTheFileWritten) {
    // Sizes follow from 320x200: --scale 2 gives 640x400 and --aspect raises the height to 480,
    // while a raw picture is 320 * 200 = 64000 indices.
    const struct {
        std::vector<std::string> Arguments;
        std::string Errors;
    } cases[] = {
        {{"zsqr", "-o", In("a.png")}, "snapshot: wrote " + In("a.png") + ": 320x200, indexed PNG\n"},
        {{"zsqr", "--scale", "2", "--aspect", "-o", In("b.png")}, "snapshot: wrote " + In("b.png") + ": 640x480, indexed PNG\n"},
        {{"plasma", "-o", In("c.gif")}, "snapshot: wrote " + In("c.gif") + ": 320x200, 255 frames\n"},
        {{"--view", "zsqr:centre=0+0i:width=1", "--raw", In("d.raw")}, "snapshot: wrote " + In("d.raw") + ": 64000 palette indices\n"},
        {{"zsqr", "--raw", "-"}, ""},
        {{"zsqr", "--quiet", "-o", In("e.png")}, ""},
        {{"zsqr", "-q", "--raw", In("f.raw")}, ""},
        // The name is echoed with its control characters escaped.
        {{"zsqr", "-o", In("\x1b]0;x\x07\x1b[31mg.png")}, "snapshot: wrote " + In("\\x1b]0;x\\x07\\x1b[31mg.png") + ": 320x200, indexed PNG\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Arguments.back());
        const SnapshotResult run = Run(c.Arguments);
        EXPECT_EQ(run.Status, 0);
        EXPECT_EQ(run.Errors, c.Errors);
    }
    // Eight cases leave seven files, because --raw - writes to standard output.
    EXPECT_EQ(FilesLeft().size(), 7u);
}

// Each mistake: its status, one line on standard error naming it, nothing on
// standard output, and no file (nor temporary) in the output's directory.
TEST_F(SnapshotCommandLine, MistakesGiveOneLineAStatusAndNoFile) {
    // Gives one case a directory where its file should go, and is the one entry every case must
    // leave behind.
    std::filesystem::create_directory(Dir / "taken.png");
    // Status 2 marks arguments refused as such, 1 a target the system would not open or write.
    // Message is only a fragment of the line. The literal with \x9b is split in two because a
    // hexadecimal escape runs on through any hex digits and would swallow the 1.
    const struct {
        std::vector<std::string> Arguments;
        int Status;
        const char* Message;
    } cases[] = {
        {{"nosuch", "-o", In("a.png")}, 2, "unknown program 'nosuch'"},
        {{"zsqr", "--bogus", "-o", In("a.png")}, 2, "unknown argument '--bogus'; 'snapshot --help' says what it takes"},
        {{"zsqr", "extra", "-o", In("a.png")}, 2, "unknown argument 'extra'"},
        {{"zsqr", "-o", In("a.png"), "--scale"}, 2, "--scale: needs a value"},
        {{"zsqr", "--scale", "2", "--scale", "3", "-o", In("a.png")}, 2, "--scale: given more than once"},
        {{"zsqr", "--threads", "0", "-o", In("a.png")}, 2, "--threads: '0' is not a whole number"},
        {{"zsqr", "--threads", "four", "-o", In("a.png")}, 2, "--threads: 'four' is not a whole number"},
        {{"zsqr", "--scale", "17", "-o", In("a.png")}, 2, "--scale: '17' is not a whole number from 1 to 16"},
        {{"zsqr", "--rotations", "-1", "-o", In("a.png")}, 2, "--rotations: '-1' is not a whole number"},
        {{"zsqr", "--rotations", "0x10", "-o", In("a.png")}, 2, "--rotations: '0x10' is not a whole number"},
        {{"zsqr", "-o", In("a.bmp")}, 2, "names no format"},
        {{"zsqr"}, 2, "-o FILE or --raw FILE is required"},
        {{"-o", In("a.png")}, 2, "PROGRAM"},
        {{"zsqr", "--raw", In("a.raw"), "--scale", "2"}, 2, "--raw excludes --scale"},
        {{"zsqr", "-o", In("a.png"), "--raw", In("a.raw")}, 2, "excludes"},
        {{"zsqr", "-o", In("missing/a.png")}, 1, "cannot write"},
        {{"zsqr", "-o", In("taken.png")}, 1, "Is a directory"},
        {{"zsqr", "--raw", In("missing/a.raw")}, 1, "No such file or directory"},
        {{"zsqr", "--raw", ""}, 2, "--raw: an empty name names no file"},
        {{"zsqr", "-o", In("missing\x1b[31m/a.png")}, 1, "missing\\x1b[31m/a.png: No such file or directory"},
        // What was typed is echoed with its control characters escaped.
        {{"zsqr", "--view", "zsqr:ff800000\n,00800000:00800000,ff800000", "-o", In("a.png")}, 2, "'ff800000\\n' is not a raw value"},
        {{"zs\x1b[31mqr", "-o", In("a.png")}, 2, "unknown program 'zs\\x1b[31mqr'"},
        {{"zsqr", "--\x1b]0;title\x07", "-o", In("a.png")}, 2, "--\\x1b]0;title\\x07"},
        {{"zsqr", "--view", "zsqr:\xc2\x9b" "1m,0:0,0", "-o", In("a.png")}, 2, "'\\u009b1m' is not a raw value"},
    };
    for (const auto& c : cases) {
        std::string command;
        for (const auto& a : c.Arguments) command += " " + a;
        SCOPED_TRACE(command);
        const SnapshotResult run = Run(c.Arguments);
        EXPECT_EQ(run.Status, c.Status);
        EXPECT_EQ(run.Output, "");
        EXPECT_EQ(run.Errors.rfind("snapshot: ", 0), 0u) << run.Errors;
        EXPECT_NE(run.Errors.find(c.Message), std::string::npos) << run.Errors;
        EXPECT_EQ(std::count(run.Errors.begin(), run.Errors.end(), '\n'), 1) << run.Errors;
        // Taking the byte as unsigned matters: where char is signed, bytes from 0x80 up would be
        // negative and count as control characters.
        EXPECT_EQ(std::count_if(run.Errors.begin(), run.Errors.end(), [](unsigned char c) { return c < 0x20 && c != '\n'; }), 0)
            << run.Errors;
        EXPECT_EQ(FilesLeft(), std::vector<std::string>{"taken.png"});
    }
}

TEST_F(SnapshotCommandLine, AFailedRunLeavesTheOldFileAsItWas) {
    WriteWholeFile(Dir / "old.png", "old");
    EXPECT_EQ(Run({"zsqr", "--scale", "0", "-o", In("old.png")}).Status, 2);
    EXPECT_EQ(ReadWholeFile(Dir / "old.png"), "old");
    // Shows that the name could be written all along, so the old bytes survived above because of
    // the refused scale.
    ASSERT_EQ(Run({"zsqr", "-o", In("old.png")}).Status, 0);
    EXPECT_NE(ReadWholeFile(Dir / "old.png"), "old");
    EXPECT_EQ(FilesLeft(), std::vector<std::string>{"old.png"});
}

}  // namespace
