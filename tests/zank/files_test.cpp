/*
 * Tests the game log's text layout and appending, the fixed 125-byte settings record, and how
 * damaged or unusual settings files are handled. The ZankFiles fixture gives each test its own
 * empty directory, and TearDown removes it. logged_game builds a game whose expected log text is
 * spelled out in full. The log test drives finish_deal and watches both the file and the Effects
 * callback for failures. The settings tests encode, save, load and decode records, and check byte
 * offsets by hand.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

#include "card_fixtures.hpp"
#include "platform/io_codes.hpp"
#include "zank/effects.hpp"
#include "zank/game_log.hpp"
#include "zank/settings.hpp"
#include "zank/settlement.hpp"

namespace zank {
namespace {

namespace fs = std::filesystem;

class ZankFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The directory name joins the test name with a random_device value, so tests running at
        // the same time get separate directories.
        dir_ = fs::temp_directory_path() /
               ("zank_files_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                "_" + std::to_string(std::random_device{}()));
        // Clears anything left under the same name before it is created again.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    // The name may include a subdirectory that does not exist, as the failing log path does.
    std::string path(const char* name) const { return (dir_ / name).string(); }
    static std::string read(const std::string& p) {
        // Binary mode keeps the "\r\n" line ends byte for byte for the comparisons.
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    fs::path dir_;
};

// Game number 12341 fills the right of a 12-wide bracketed field, and trick 2 gives "completed in
// 2 plays". Each seat's cards are right-aligned in five slots, so seat 4's single 3d takes the
// last slot.
Game logged_game() {
    Game g;
    g.game_number = 12341;
    g.trick = 2;
    g.player(1).name = "A NAME LONGER THAN EIGHTEEN";
    g.player(4).plays[1] = testing::cards("3d");
    g.player(1).plays[1] = testing::cards("Td Ts");  // rows need not be real plays
    g.player(2).plays[2] = testing::cards("3h 4h 5h 6h 8h");
    return g;
}

TEST(GameLog, EntryLayout) {
    const std::string expected =
        "Game Number [       12341]\r\n"
        "A NAME LONGER THAN EIGHTEEN       GARRETT ORR       LUCINDA ORR           PC USER\r\n"
        "   -- -- -- Td Ts    -- -- -- -- --    -- -- -- -- --    -- -- -- -- 3d \r\n"
        "   -- -- -- -- --    3h 4h 5h 6h 8h    -- -- -- -- --    -- -- -- -- -- \r\n"
        "Game completed in 2 plays.\r\n";
    EXPECT_EQ(format_game_log(logged_game()), expected);
    // An empty cell is five "--" slots, each followed by a blank, 15 characters in all.
    EXPECT_EQ(format_log_cell({}), "-- -- -- -- -- ");
}

TEST_F(ZankFiles, GameLogAppendsAndOnlyWhenOn) {
    const std::string log = path("ZANK.LOG");
    Game g = logged_game();
    g.log_path = log;
    g.current = 4;
    g.deal_active = true;
    // Before game_log_on is set, finishing a deal creates no file.
    finish_deal(g, no_effects());
    EXPECT_FALSE(fs::exists(log));

    g.game_log_on = true;
    finish_deal(g, no_effects());
    finish_deal(g, no_effects());
    const std::string entry = format_game_log(g);
    // The file holds two entries, so each logged deal appends and never replaces the file.
    EXPECT_EQ(read(log), entry + entry);
    // Returns 0 on success and adds the text exactly as given, with no line end.
    EXPECT_EQ(append_game_log(log, "x"), 0);
    EXPECT_EQ(read(log), entry + entry + "x");
    // An unwritable place loses the entry and says so, once until a deal is
    // logged again.
    struct Told : Effects {
        std::vector<std::int16_t> codes;
        void game_log_failed(std::int16_t code) override { codes.push_back(code); }
    } told;
    EXPECT_NE(append_game_log(path("missing/ZANK.LOG"), entry), 0);
    g.log_path = path("missing/ZANK.LOG");
    // The first failure reports platform::kIoPathNotFound. The second failure in a row is silent.
    finish_deal(g, told);
    finish_deal(g, told);
    EXPECT_EQ(told.codes, std::vector<std::int16_t>{platform::kIoPathNotFound});
    g.log_path = log;
    // A deal logged successfully re-arms the report, so the next failure is told again, making two
    // codes.
    finish_deal(g, told);
    g.log_path = path("missing/ZANK.LOG");
    finish_deal(g, told);
    EXPECT_EQ(told.codes.size(), 2u);
}

TEST_F(ZankFiles, SettingsRecord) {
    Settings s;
    s.names = {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "", "LUCINDA", "ME"};
    s.human = {false, true, false, true};
    s.mouse_horizontal = 0x1234;
    s.mouse_vertical = 7;
    s.mouse_threshold = 300;
    s.sound_on = false;
    s.tempo = 3;
    s.goal = 0xBEEF;
    s.game_log_on = true;
    s.music_on = false;

    // Each of the four names takes 27 bytes: a length byte, then 26 characters. That makes offsets
    // 0, 27, 54 and 81, so byte 54 is the third name's length, 7. Human flags follow at 108..111.
    // 16-bit values are stored low byte first: mouse horizontal at 112, vertical at 114, threshold
    // at 116, tempo at 119 and goal at 121. The single-byte fields are sound at 118, game log at
    // 123 and music at 124.
    const auto bytes = encode_settings(s);
    EXPECT_EQ(bytes[0], 26);
    EXPECT_EQ(bytes[26], 'Z');
    EXPECT_EQ(bytes[27], 0);
    EXPECT_EQ(bytes[54], 7);
    EXPECT_EQ(bytes[109], 1);
    EXPECT_EQ(bytes[112], 0x34);
    EXPECT_EQ(bytes[113], 0x12);
    EXPECT_EQ(bytes[116], 300 & 0xFF);
    EXPECT_EQ(bytes[119], 3);
    EXPECT_EQ(bytes[121], 0xEF);
    EXPECT_EQ(bytes[122], 0xBE);
    EXPECT_EQ(bytes[123], 1);
    EXPECT_EQ(bytes[124], 0);

    const std::string file = path("zank.usr");
    ASSERT_EQ(save_settings(file, s), 0);
    EXPECT_EQ(fs::file_size(file), 125u);
    // Exactly one entry remains in the directory after the save.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);  // no temporary left
    Settings back;
    ASSERT_EQ(load_settings(file, back), SettingsFile::Read);
    EXPECT_EQ(back, s);

    // Into a game and back.
    Game g;
    apply_settings(g, back);
    EXPECT_TRUE(g.player(2).human);
    EXPECT_EQ(g.player(4).name, "ME");
    EXPECT_EQ(g.goal, 0xBEEF);
    // settings_from rebuilds the record from the game plus the loaded settings, and must give back
    // the original.
    EXPECT_EQ(settings_from(g, back), s);
}

TEST_F(ZankFiles, DamagedSettingsFiles) {
    const Settings defaults;
    Settings s;
    // A missing file leaves s exactly as constructed.
    EXPECT_EQ(load_settings(path("zank.usr"), s), SettingsFile::Missing);
    EXPECT_EQ(s, defaults);

    // Starting from encoded defaults means each case differs only in the one size or byte it
    // changes.
    std::array<std::uint8_t, kSettingsSize> bytes = encode_settings(defaults);
    // Files this program never writes leave the defaults in place.
    struct Case {
        const char* what;
        std::size_t size;
        std::size_t offset;
        std::uint8_t value;
    };
    // The damaged sizes are 124, 126 and 0 bytes. The damaged bytes are a name length of 27, past
    // the 26 a field holds, and flag bytes other than 0 and 1.
    for (const Case& c : {Case{"short", 124, 0, 12}, Case{"long", 126, 0, 12}, Case{"empty", 0, 0, 0},
                          Case{"name length 27", 125, 27, 27}, Case{"human flag 2", 125, 109, 2},
                          Case{"sound 7", 125, 118, 7}, Case{"game log 255", 125, 123, 255},
                          Case{"music 2", 125, 124, 2}}) {
        std::vector<std::uint8_t> damaged(bytes.begin(), bytes.end());
        // resize truncates or pads with zeros. The empty case has no byte to set, so the offset
        // check skips it.
        damaged.resize(c.size, 0);
        if (c.offset < c.size) damaged[c.offset] = c.value;
        std::ofstream(path("damaged.usr"), std::ios::binary)
            .write(reinterpret_cast<const char*>(damaged.data()), static_cast<std::streamsize>(damaged.size()));
        EXPECT_EQ(load_settings(path("damaged.usr"), s), SettingsFile::Damaged) << c.what;
        EXPECT_EQ(s, defaults) << c.what;
    }

    // A FIFO is refused, never waited on (the alarm ends a test that would hang).
    ASSERT_EQ(::mkfifo(path("fifo.usr").c_str(), 0600), 0);
    ::alarm(10);
    // Reported as Missing, like an absent file.
    EXPECT_EQ(load_settings(path("fifo.usr"), s), SettingsFile::Missing);
    ::alarm(0);

    // Mended on reading: no human seat gives seat 4 back to the user, a goal
    // of 0 is the default goal, control bytes in a name become blanks.
    {
        auto mendable = bytes;
        // Byte 111 is seat 4's human flag; zeroing it leaves no human seat.
        mendable[111] = 0;
        mendable[121] = mendable[122] = 0;
        mendable[28] = '\x1b';
        mendable[29] = '\t';
        const Settings m = decode_settings(mendable);
        EXPECT_EQ(m.human, (std::array<bool, 4>{false, false, false, true}));
        EXPECT_EQ(m.goal, 100);
        EXPECT_EQ(m.names[1], "  RRETT ORR");
        // These values are mended when read rather than counted as damage.
        EXPECT_FALSE(settings_out_of_range(mendable));
    }

    // A length byte past its field is cut to 26; a tempo of 0 would divide
    // by zero and becomes 1.
    bytes[0] = 200;
    bytes[119] = 0;
    // Tempo is 16 bits at 119..120, so both bytes are cleared to make 0.
    bytes[120] = 0;
    const Settings d = decode_settings(bytes);
    EXPECT_EQ(d.names[0].size(), 26u);
    EXPECT_EQ(d.names[0].substr(0, 12), "ROSALIND ORR");
    // The cut length reads only inside the first field, so the second name at offset 27 is still
    // read from its own place.
    EXPECT_EQ(d.names[1], "GARRETT ORR");
    EXPECT_EQ(d.tempo, 1);
}

}  // namespace
}  // namespace zank
