#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tools/ProgramScreens.h"
#include "tests/tools/SnapshotRun.h"

namespace {

std::vector<std::string> EscapeTimeProgramNames() {
    std::vector<std::string> names;
    ForEachProgram(AllPrograms{}, [&names]<class P>(std::type_identity<P>) {
        if constexpr (EscapeTimeProgram<P>) names.emplace_back(P::Name);
    });
    return names;
}

class ParallelDrawing : public SnapshotTest, public ::testing::WithParamInterface<std::string> {};

// One thread draws the rows in order, eight and the default (a thread for
// each core) take them as they come; all must give the picture of the
// program's own sequence.
TEST_P(ParallelDrawing, AnyThreadCountGivesTheProgramsOwnPicture) {
    const SnapshotResult one = Run({GetParam(), "--threads", "1", "--raw", "-"});
    const SnapshotResult eight = Run({GetParam(), "--threads", "8", "--raw", "-"});
    const SnapshotResult byDefault = Run({GetParam(), "--raw", "-"});
    ASSERT_EQ(one.Status, 0) << one.Errors;
    ASSERT_EQ(eight.Status, 0) << eight.Errors;
    ASSERT_EQ(byDefault.Status, 0) << byDefault.Errors;
    ASSERT_EQ(one.Output.size(), std::size_t{ScreenBytes});
    EXPECT_TRUE(eight.Output == one.Output);
    EXPECT_TRUE(byDefault.Output == one.Output);
    const Picture picture = ProgramSequencePictureNamed(GetParam());
    EXPECT_TRUE(std::equal(picture.begin(), picture.end(), one.Output.begin(),
                           [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); }));
}

INSTANTIATE_TEST_SUITE_P(EveryEscapeTimeProgram, ParallelDrawing, ::testing::ValuesIn(EscapeTimeProgramNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
