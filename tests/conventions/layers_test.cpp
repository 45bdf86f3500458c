// The layers include only what lies below them, so that the rules engines
// build and run without a screen and a new back end stays inside platform/:
//
//   rules engines (zank/, kestrin/)  their own folder and the shared base
//                                    (vmem/random, platform/whole_files)
//   screens (*/screen/)              their game and the library
//   toolkit/                         graphics, vmem, sound, platform
//   graphics/, vmem/, sound/         platform (and none of each other's,
//                                    but for the base)
//   platform/                        nothing above it
//
// SDL is included only by the SDL back end's files (platform/sdl_*), POSIX
// headers only by platform/.  The programs' main blocks may use everything
// of their own game and the library.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Include {
    std::string file;  // relative to the source root
    int line = 0;
    std::string target;
    bool angled = false;
};

std::vector<Include> includes_under(const fs::path& root, const std::string& folder) {
    std::vector<Include> out;
    static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".hpp")) continue;
        std::ifstream in(entry.path());
        std::string text;
        int n = 0;
        while (std::getline(in, text)) {
            ++n;
            std::smatch m;
            if (std::regex_search(text, m, kInclude)) {
                out.push_back({fs::relative(entry.path(), root).generic_string(), n, m[2].str(), m[1].str() == "<"});
            }
        }
    }
    return out;
}

bool starts(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// The quoted includes a file may have, by where it lives.
bool allowed(const std::string& file, const std::string& target) {
    const std::vector<std::string> base = {"vmem/random.hpp", "platform/whole_files.hpp"};
    const bool is_base = std::find(base.begin(), base.end(), target) != base.end();
    const std::vector<std::string> library = {"toolkit/", "graphics/", "vmem/", "sound/", "platform/"};
    auto in = [&](const std::vector<std::string>& prefixes) {
        return std::any_of(prefixes.begin(), prefixes.end(), [&](const std::string& p) { return starts(target, p); });
    };
    for (const std::string game : {"zank", "kestrin"}) {
        if (file == game + "/main.cpp" || starts(file, game + "/screen/")) {
            return starts(target, game + "/") || in(library);
        }
        if (starts(file, game + "/")) {
            return (starts(target, game + "/") && !starts(target, game + "/screen/")) || is_base;
        }
    }
    if (starts(file, "toolkit/")) return in(library);
    if (starts(file, "graphics/")) return in({"graphics/", "platform/"}) || is_base;
    if (starts(file, "sound/")) return in({"sound/", "platform/"}) || is_base;
    if (starts(file, "vmem/")) return in({"vmem/", "platform/"});
    if (starts(file, "platform/")) return in({"platform/"}) || is_base;
    return true;
}

bool posix_header(const std::string& h) {
    static const std::vector<std::string> kPosix = {"unistd.h", "fcntl.h", "signal.h", "dirent.h", "pthread.h",
                                                     "termios.h", "poll.h", "dlfcn.h"};
    return starts(h, "sys/") || std::find(kPosix.begin(), kPosix.end(), h) != kPosix.end();
}

TEST(Layers, EachLayerIncludesOnlyWhatLiesBelowIt) {
    const fs::path root = ZK_SOURCE_DIR;
    int seen = 0;
    for (const std::string folder : {"zank", "kestrin", "toolkit", "graphics", "vmem", "sound", "platform"}) {
        for (const Include& i : includes_under(root, folder)) {
            ++seen;
            const std::string where = i.file + ":" + std::to_string(i.line) + ": " + i.target;
            if (i.angled) {
                const bool sdl = starts(i.target, "SDL");
                EXPECT_TRUE(!sdl || starts(i.file, "platform/sdl_")) << where << " (SDL outside the SDL back end)";
                EXPECT_TRUE(!posix_header(i.target) || starts(i.file, "platform/")) << where << " (POSIX above platform/)";
            } else {
                EXPECT_TRUE(allowed(i.file, i.target)) << where << " (a layer above this one)";
            }
        }
    }
    EXPECT_GT(seen, 300);  // the tree was found
}

TEST(Layers, TheRuleCatchesWhatItShould) {
    EXPECT_FALSE(allowed("zank/deal.cpp", "platform/clock.hpp"));
    EXPECT_FALSE(allowed("zank/deal.cpp", "zank/screen/card_faces.hpp"));
    EXPECT_FALSE(allowed("kestrin/game.cpp", "zank/cards.hpp"));
    EXPECT_FALSE(allowed("kestrin/screen/tiles.cpp", "zank/cards.hpp"));
    EXPECT_FALSE(allowed("platform/display.cpp", "graphics/modes.hpp"));
    EXPECT_FALSE(allowed("graphics/modes.cpp", "toolkit/input.hpp"));
    EXPECT_FALSE(allowed("sound/tone.cpp", "toolkit/dispatch.hpp"));
    EXPECT_TRUE(allowed("zank/deal.cpp", "vmem/random.hpp"));
    EXPECT_TRUE(allowed("kestrin/screen/tiles.cpp", "toolkit/frames.hpp"));
    EXPECT_TRUE(allowed("zank/main.cpp", "toolkit/start.hpp"));
    EXPECT_TRUE(posix_header("sys/stat.h"));
}

}  // namespace
