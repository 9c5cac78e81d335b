/*
 * Checks that saving a picture picks a name from its view, takes a free numbered name when that
 * one is in use, and stores the given pixels and palette. The tests share a fixture that makes a
 * fresh temporary directory, a known pixel pattern and a colour table, and removes the directory
 * afterwards. A global flag makes hard links fail on demand, so the saves are tried both with and
 * without them. The failure tests compare the whole exception text and look for leftover files;
 * the full disk is set up in a forked child, which reports back through a pipe.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "tests/tools/ImageFiles.h"
#include "tools/explore/NewPictureFile.h"
#include "tools/view/PaletteCycle.h"
#include "machine/DacTo8Bits.h"

// This test's own link and linkat, which fail as on a file system without
// hard links while LinksFail is set.
bool LinksFail = false;

extern "C" int linkat(int fromDirectory, const char* from, int toDirectory, const char* to, int flags) {
    if (LinksFail) {
        errno = EPERM;
        return -1;
    }
    // The raw system call is used because calling linkat by name would come straight back here. It
    // also sets errno and returns -1 on failure, as callers of linkat expect.
    return static_cast<int>(syscall(SYS_linkat, fromDirectory, from, toDirectory, to, flags));
}

// Going through the linkat above puts both entry points under the same flag.
extern "C" int link(const char* from, const char* to) { return linkat(AT_FDCWD, from, AT_FDCWD, to, 0); }

namespace {

class NewPictureFile : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "explore-test-XXXXXX").string();
        // mkdtemp writes the chosen name over the X characters in place, so Dir is taken from
        // pattern only after the call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        Dir = pattern;
        // The values run from 0 to 250 and then wrap: pixel 35 gets 245 and pixel 36 gets 252 %
        // 251 = 1. Neighbouring pixels differ, so shifted data would fail the comparison.
        for (std::size_t i = 0; i < Indices.size(); ++i) Indices[i] = static_cast<std::uint8_t>(i * 7 % 251);
        Colours = RampCycle().Colours;
        RotateColours(Colours);
    }
    void TearDown() override { std::filesystem::remove_all(Dir); }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Dir)) names.push_back(entry.path().filename().string());
        // Directory order is unspecified, hence the sort. '-' comes before '.', so "stem-2.png"
        // precedes "stem.png" in the expected lists.
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path Dir;
    ScreenIndices Indices{};
    DacTable Colours{};
};

TEST_F(NewPictureFile, NamesTellTheView) {
    View view = OwnView(*ProgramIndexNamed("acosz"));
    EXPECT_EQ(PictureFileStem(view), "acosz-ff1ccccd-00800000-001ccccc-ff800000");
    view = OwnView(*ProgramIndexNamed("plasma"));
    // With a cloud number set, the stem ends in that number instead of the four hexadecimal
    // groups.
    view.Cloud = 12;
    EXPECT_EQ(PictureFileStem(view), "plasma-cloud-12");
}

// A name that is taken gets the next number, and the file there stays as it
// was; each picture reads back with its pixels and the colours shown.
TEST_F(NewPictureFile, ATakenNameIsNeverReplaced) {
    const View view = OwnView(*ProgramIndexNamed("zsqr"));
    const std::string stem = PictureFileStem(view);
    // With "-2" occupied beforehand, the first save gets the plain name and the second has to step
    // over 2 to reach "-3".
    std::ofstream(Dir / (stem + "-2.png")) << "kept";

    EXPECT_EQ(SaveNewPng(Dir, view, Indices, Colours), Dir / (stem + ".png"));
    EXPECT_EQ(SaveNewPng(Dir, view, Indices, Colours), Dir / (stem + "-3.png"));
    EXPECT_EQ(Names(), (std::vector<std::string>{stem + "-2.png", stem + "-3.png", stem + ".png"}));
    std::ifstream kept(Dir / (stem + "-2.png"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "kept");

    const PngFile png = ReadPng((Dir / (stem + "-3.png")).string());
    ASSERT_TRUE(png.Read);
    EXPECT_EQ(png.ColourType, PNG_COLOR_TYPE_PALETTE);
    EXPECT_TRUE(std::equal(png.Indices.begin(), png.Indices.end(), Indices.begin(), Indices.end()));
    // This must stop the test on a wrong size, since the next check indexes the palette.
    ASSERT_EQ(png.Palette.size(), 256u);
    EXPECT_EQ(png.Palette[1], (Rgb{DacComponentTo8Bits(Colours[1].Red), DacComponentTo8Bits(Colours[1].Green),
                                   DacComponentTo8Bits(Colours[1].Blue)}));
    struct stat status {};
    ASSERT_EQ(stat((Dir / (stem + ".png")).c_str(), &status), 0);
    // The mask can only be read by setting it, so it is set to 0 and put back at once. With a mask
    // of 022 the file must have mode 0644.
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(status.st_mode & 0777, 0666 & ~mask);
}

// The directory is named with its control characters escaped, so that no
// escape sequence reaches the terminal.
TEST_F(NewPictureFile, AFailedSaveSaysWhyAndLeavesNothing) {
    const View view = OwnView(*ProgramIndexNamed("zsqr"));
    try {
        SaveNewPng(Dir / "missing\x1b]0;x\x07", view, Indices, Colours);
        ADD_FAILURE() << "saved into a missing directory";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "cannot save " + (Dir / "missing\\x1b]0;x\\x07" / PictureFileStem(view)).string() +
                                             ".png: No such file or directory");
    }
    EXPECT_TRUE(Names().empty());
}

// Without hard links the saves still never replace a file: the second save
// of a view takes the next name, and nothing else is left.
TEST_F(NewPictureFile, SavesNeedNoHardLinks) {
    const View view = OwnView(*ProgramIndexNamed("zsqr"));
    const std::string stem = PictureFileStem(view);
    LinksFail = true;
    const auto first = SaveNewPng(Dir, view, Indices, Colours);
    const auto second = SaveNewPng(Dir, view, Indices, Colours);
    // Cleared before the checks, because a failing ASSERT returns from the test and would leave
    // the flag set for later ones.
    LinksFail = false;
    EXPECT_EQ(first, Dir / (stem + ".png"));
    EXPECT_EQ(second, Dir / (stem + "-2.png"));
    EXPECT_EQ(Names(), (std::vector<std::string>{stem + "-2.png", stem + ".png"}));
    for (const auto& path : {first, second}) {
        const PngFile png = ReadPng(path.string());
        ASSERT_TRUE(png.Read) << path;
        EXPECT_TRUE(std::equal(png.Indices.begin(), png.Indices.end(), Indices.begin(), Indices.end()));
        struct stat status {};
        ASSERT_EQ(stat(path.c_str(), &status), 0);
        const mode_t mask = umask(0);
        umask(mask);
        EXPECT_EQ(status.st_mode & 0777, 0666 & ~mask);
    }
}

// A full disk: a tmpfs of 4 KiB, filled, mounted in a mount namespace of a
// child's own. The message names the file asked for and the reason, and nothing is
// left behind.
TEST_F(NewPictureFile, AFullDiskIsSaidWithTheNameAskedFor) {
    const std::filesystem::path full = Dir / "full";
    std::filesystem::create_directory(full);
    const View view = OwnView(*ProgramIndexNamed("zsqr"));
    for (const bool linksFail : {false, true}) {
        SCOPED_TRACE(linksFail ? "without hard links" : "with hard links");
        int message[2];
        ASSERT_EQ(pipe(message), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(message[0]);
            // Mounts are made private first, so that the tmpfs doesn't spread to the parent's
            // namespace. It disappears when the child exits, giving each pass a fresh one. Exit
            // code 124 tells the parent that the setup was refused.
            if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                mount("tmpfs", full.c_str(), "tmpfs", 0, "size=4k") != 0) {
                _exit(124);
            }
            // The temporary stream is flushed and closed at the end of this statement, so the
            // space is used up before the save starts.
            std::ofstream(full / "filler") << std::string(4096, 'x');
            LinksFail = linksFail;
            std::string said = "saved";
            try {
                SaveNewPng(full, view, Indices, Colours);
            } catch (const std::runtime_error& e) {
                said = e.what();
            }
            // Any leftover name is added to the message, which makes the parent's exact comparison
            // fail.
            for (const auto& entry : std::filesystem::directory_iterator(full)) {
                if (entry.path().filename() != "filler") said += " left " + entry.path().filename().string();
            }
            (void)!write(message[1], said.data(), said.size());
            // _exit keeps the child from running on into the rest of the test program or its exit
            // handlers.
            _exit(0);
        }
        // The parent's copy of the write end has to be closed, or read would never see end of file
        // and the loop would hang.
        close(message[1]);
        std::string said;
        char buffer[512];
        for (ssize_t got; (got = read(message[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<std::size_t>(got));
        close(message[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        if (WEXITSTATUS(status) == 124) GTEST_SKIP() << "needs root to mount a tmpfs in a mount namespace";
        EXPECT_EQ(said, "cannot save " + (full / (PictureFileStem(view) + ".png")).string() + ": No space left on device");
    }
}

}  // namespace
