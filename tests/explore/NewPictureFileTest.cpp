#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "tests/tools/ImageFiles.h"
#include "tools/explore/NewPictureFile.h"
#include "tools/explore/PaletteCycle.h"
#include "machine/DacTo8Bits.h"

namespace {

class NewPictureFile : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "explore-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        Dir = pattern;
        for (std::size_t i = 0; i < Indices.size(); ++i) Indices[i] = static_cast<std::uint8_t>(i * 7 % 251);
        Colours = RampCycle().Colours;
        RotateColours(Colours);
    }
    void TearDown() override { std::filesystem::remove_all(Dir); }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Dir)) names.push_back(entry.path().filename().string());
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
    view.Cloud = 12;
    EXPECT_EQ(PictureFileStem(view), "plasma-cloud-12");
}

// A name that is taken gets the next number, and the file there stays as it
// was; each picture reads back with its pixels and the colours shown.
TEST_F(NewPictureFile, ATakenNameIsNeverReplaced) {
    const View view = OwnView(*ProgramIndexNamed("zsqr"));
    const std::string stem = PictureFileStem(view);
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
    ASSERT_EQ(png.Palette.size(), 256u);
    EXPECT_EQ(png.Palette[1], (Rgb{DacComponentTo8Bits(Colours[1].Red), DacComponentTo8Bits(Colours[1].Green),
                                   DacComponentTo8Bits(Colours[1].Blue)}));
    struct stat status {};
    ASSERT_EQ(stat((Dir / (stem + ".png")).c_str(), &status), 0);
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(status.st_mode & 0777, 0666 & ~mask);
}

TEST_F(NewPictureFile, AFailedSaveSaysWhyAndLeavesNothing) {
    const View view = OwnView(*ProgramIndexNamed("zsqr"));
    try {
        SaveNewPng(Dir / "missing", view, Indices, Colours);
        ADD_FAILURE() << "saved into a missing directory";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("No such file or directory"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(Names().empty());
}

}  // namespace
