#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/clock.hpp"
#include "platform/display.hpp"
#include "platform/display_options.hpp"
#include "platform/host_adapters.hpp"
#include "platform/png_writer.hpp"

namespace {

namespace fs = std::filesystem;

struct Argv {
    explicit Argv(std::vector<std::string> a) : args(std::move(a)) {
        for (auto& s : args) ptrs.push_back(s.data());
        ptrs.push_back(nullptr);
    }
    int argc() const { return static_cast<int>(ptrs.size()) - 1; }
    std::vector<std::string> rest(int n) const {
        std::vector<std::string> out;
        for (int i = 1; i < n; ++i) out.emplace_back(ptrs[static_cast<std::size_t>(i)]);
        return out;
    }
    std::vector<std::string> args;
    std::vector<char*> ptrs;
};

class DisplayOptionsTest : public ::testing::Test {
protected:
    void TearDown() override {
        platform::set_display_options(platform::DisplayOptions{});
        platform::set_host_adapters(platform::HostAdapters{});
        platform::set_backend(platform::Backend::Headless);
    }
};

TEST_F(DisplayOptionsTest, SwitchesAreTakenOutAndTheRestIsKept) {
    Argv a({"zank", "/EGA", "--headless", "--scale", "3", "--no-aspect", "--mono=amber", "--adapter", "ega+hgc", "/NOMUSIC"});
    int argc = a.argc();
    platform::start_display("zank", argc, a.ptrs.data());
    EXPECT_EQ(a.rest(argc), (std::vector<std::string>{"/EGA", "/NOMUSIC"}));
    EXPECT_EQ(a.ptrs[static_cast<std::size_t>(argc)], nullptr);
    const platform::DisplayOptions& o = platform::display_options();
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scale, 3);
    EXPECT_FALSE(o.aspect);
    EXPECT_EQ(o.mono, platform::MonoLook::Amber);
    EXPECT_EQ(platform::backend(), platform::Backend::Headless);
    EXPECT_EQ(platform::host_adapters().found[1].adapter, 0x80);
}

TEST_F(DisplayOptionsTest, BadValuesEndWithOneLineAndCodeTwo) {
    const std::vector<std::vector<std::string>> bad = {
        {"zank", "--headless", "--scale", "0"}, {"zank", "--headless", "--scale=x"}, {"zank", "--headless", "--scale"},
        {"zank", "--headless", "--mono", "blue"}, {"zank", "--headless", "--adapter=xga"}};
    for (const auto& args : bad) {
        Argv a(args);
        int argc = a.argc();
        EXPECT_EXIT(platform::start_display("zank", argc, a.ptrs.data()), ::testing::ExitedWithCode(2), "^zank: [^\n]+\n$")
            << args.back();
    }
}

TEST(Screenshots, NamesAreNewEveryTimeAndPngsHoldTheExactPixels) {
    const fs::path dir = fs::path(::testing::TempDir()) / "zk_shots";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path old = fs::current_path();
    fs::current_path(dir);
    const std::string a = platform::reserve_screenshot_name("zank");
    const std::string b = platform::reserve_screenshot_name("zank");
    EXPECT_NE(a, b);
    EXPECT_EQ(a.rfind("zank-", 0), 0u);
    EXPECT_TRUE(fs::exists(a));
    EXPECT_TRUE(fs::exists(b));

    platform::set_backend(platform::Backend::Headless);
    ASSERT_TRUE(platform::display_set_mode(16, 2, 4));
    // Colour c at (c, 0) of page 1, shown.
    for (int c = 0; c < 16; ++c) {
        for (int p = 0; p < 4; ++p) {
            if ((c >> p) & 1) platform::display_plane(1, p)[c / 8] |= static_cast<std::uint8_t>(0x80 >> (c % 8));
        }
    }
    platform::display_show_page(1);
    ASSERT_TRUE(platform::display_write_png(a));
    platform::RgbImage img;
    ASSERT_TRUE(platform::read_png_rgb(a, img));
    ASSERT_EQ(img.width, 16);
    ASSERT_EQ(img.height, 2);
    for (int c = 0; c < 16; ++c) {
        EXPECT_EQ(img.pixels[static_cast<std::size_t>(c)], platform::standard_palette(c)) << c;
        EXPECT_EQ(img.pixels[static_cast<std::size_t>(16 + c)], 0u);
    }
    EXPECT_EQ(platform::standard_palette(14), 0xFFFF55u);
    // Monochrome pages in the chosen look.
    ASSERT_TRUE(platform::display_set_mode(8, 1, 1));
    platform::display_plane(0, 0)[0] = 0x80;
    platform::display_set_mono_look(platform::MonoLook::Green);
    ASSERT_TRUE(platform::display_write_png(b));
    ASSERT_TRUE(platform::read_png_rgb(b, img));
    EXPECT_EQ(img.pixels[0], platform::display_rgb(1));
    EXPECT_NE(img.pixels[0], 0xFFFFFFu);
    EXPECT_EQ(img.pixels[1], 0u);
    platform::display_set_mono_look(platform::MonoLook::White);
    platform::display_restore_text();
    fs::current_path(old);
    fs::remove_all(dir);
}

}  // namespace
