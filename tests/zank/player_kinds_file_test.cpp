// The file of the computer players' kinds: four words read back as written,
// anything else damaged (every seat then stays classic), no file at all is
// every seat classic.
#include "zank/player_kinds_file.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/whole_files.hpp"
#include "support/run_program.hpp"
#include "support/temp_folder.hpp"

namespace {

using zank::PlayerKind;
using zank::PlayerKindsFile;
using zank::SeatKinds;

// Short aliases keep the SeatKinds literals readable.
constexpr PlayerKind C = PlayerKind::classic, S = PlayerKind::strong;

TEST(PlayerKindsFile, WrittenKindsReadBackAndReplaceTheOld) {
    const test_support::TempFolder dir;
    const std::string file = dir / "zank.pla";
    // Each write replaces the file, so only the last set remains. It is four words separated by
    // single blanks, ending "\r\n".
    for (const SeatKinds& kinds : {SeatKinds{S, C, C, C}, SeatKinds{C, S, S, C}, SeatKinds{S, S, S, S}}) {
        ASSERT_EQ(zank::write_player_kinds_file(file, kinds), 0);
        // Every written set contains a strong seat, so a read that changed nothing would fail the
        // comparison.
        SeatKinds read = zank::kAllClassic;
        EXPECT_EQ(zank::read_player_kinds_file(file, read), PlayerKindsFile::Read);
        EXPECT_EQ(read, kinds);
    }
    EXPECT_EQ(test_support::slurp(file), "strong strong strong strong\r\n");
    // The temporary name used while writing must be gone afterwards.
    EXPECT_FALSE(std::filesystem::exists(platform::temporary_name(file)));
}

TEST(PlayerKindsFile, AnythingButFourKindWordsIsDamagedAndChangesNothing) {
    const test_support::TempFolder dir;
    struct Case {
        std::string text;
        PlayerKindsFile result;
        SeatKinds kinds;
    };
    // Mixing both kinds shows any partial change or reset to classic.
    const SeatKinds unchanged{S, C, S, C};
    const Case cases[] = {
        {"classic strong classic strong", PlayerKindsFile::Read, {C, S, C, S}},
        {"\n strong\tclassic\r\nclassic classic \n", PlayerKindsFile::Read, {S, C, C, C}},
        {"", PlayerKindsFile::Damaged, unchanged},
        {"classic strong classic", PlayerKindsFile::Damaged, unchanged},
        {"classic strong classic strong strong", PlayerKindsFile::Damaged, unchanged},
        {"classic STRONG classic classic", PlayerKindsFile::Damaged, unchanged},
        {"classic strong classic weak", PlayerKindsFile::Damaged, unchanged},
        {"classicstrong classic classic classic", PlayerKindsFile::Damaged, unchanged},
        {std::string("classic\0strong classic classic", 31), PlayerKindsFile::Damaged, unchanged},
        {"classic classic classic classic" + std::string(120, ' '), PlayerKindsFile::Damaged, unchanged},
    };
    for (const Case& c : cases) {
        SeatKinds kinds = unchanged;
        EXPECT_EQ(zank::read_player_kinds_file(dir.file("zank.pla", c.text), kinds), c.result) << '"' << c.text << '"';
        EXPECT_EQ(kinds, c.kinds) << '"' << c.text << '"';
    }
    SeatKinds kinds = unchanged;
    EXPECT_EQ(zank::read_player_kinds_file(dir / "missing.pla", kinds), PlayerKindsFile::Missing);
    // A folder counts as Missing, not Damaged.
    EXPECT_EQ(zank::read_player_kinds_file(dir.folder("a folder"), kinds), PlayerKindsFile::Missing);
    EXPECT_EQ(kinds, unchanged);
}

TEST(PlayerKindsFile, AFolderThatCannotBeWrittenKeepsTheOldFile) {
    const test_support::TempFolder dir;
    const std::string file = dir.file("zank.pla", "strong classic classic classic\r\n");
    // A folder with a subfolder sits at the temporary name, so the write cannot create its
    // temporary. It returns nonzero, and the old file still reads with seat 1 strong.
    dir.folder(platform::temporary_name("zank.pla").string() + "/x");
    EXPECT_NE(zank::write_player_kinds_file(file, zank::kAllClassic), 0);
    SeatKinds kinds = zank::kAllClassic;
    EXPECT_EQ(zank::read_player_kinds_file(file, kinds), PlayerKindsFile::Read);
    EXPECT_EQ(kinds[0], S);
}

}  // namespace
