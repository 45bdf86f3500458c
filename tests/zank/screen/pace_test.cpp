// The pace file beside the settings: one word, read back as written;
// anything else is no pace at all (the run's default applies).
#include "zank/screen/pace.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/whole_files.hpp"
#include "support/run_program.hpp"
#include "support/temp_folder.hpp"

namespace {

TEST(PaceFile, WrittenPaceReadsBackAndReplacesTheOld) {
    const test_support::TempFolder dir;
    const std::string file = dir / "zank.pac";
    for (const zank::Pace pace : {zank::Pace::Fast, zank::Pace::Normal}) {
        ASSERT_EQ(zank::write_pace_file(file, pace), 0);
        EXPECT_EQ(zank::read_pace_file(file), pace);
    }
    EXPECT_EQ(test_support::slurp(file), "normal\r\n");
    EXPECT_FALSE(std::filesystem::exists(platform::temporary_name(file)));
}

TEST(PaceFile, AnythingButOneWordIsNoPace) {
    const test_support::TempFolder dir;
    struct Case {
        std::string text;
        std::optional<zank::Pace> pace;
    };
    const Case cases[] = {
        {"fast", zank::Pace::Fast},       {" normal \n", zank::Pace::Normal}, {"", std::nullopt},
        {"FAST\r\n", std::nullopt},       {"fast fast", std::nullopt},        {"slow", std::nullopt},
        {std::string(64, ' '), std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zank::read_pace_file(dir.file("zank.pac", c.text)), c.pace) << '"' << c.text << '"';
    }
    EXPECT_EQ(zank::read_pace_file(dir / "missing.pac"), std::nullopt);
    EXPECT_EQ(zank::read_pace_file(dir.folder("a folder")), std::nullopt);
}

TEST(PaceFile, AFolderThatCannotBeWrittenKeepsTheOldFile) {
    const test_support::TempFolder dir;
    // The temporary file's name is taken by a folder: nothing can be written.
    const std::string file = dir.file("zank.pac", "fast\r\n");
    dir.folder(platform::temporary_name("zank.pac").string() + "/x");
    EXPECT_NE(zank::write_pace_file(file, zank::Pace::Normal), 0);
    EXPECT_EQ(zank::read_pace_file(file), zank::Pace::Fast);
}

}  // namespace
