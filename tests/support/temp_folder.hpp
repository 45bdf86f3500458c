// Test helper: a folder of its own under the system's temporary folder,
// named after the process, removed with the object.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace test_support {

class TempFolder {
public:
    TempFolder() {
        // Short, so that paths under it still fit on narrow screens.
        static int made = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("zk-" + std::to_string(::getpid()) + "-" + std::to_string(++made));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder's path without a trailing "/".
    std::string path() const { return path_.string(); }
    std::string operator/(std::string_view name) const { return path() + "/" + std::string(name); }

    // A file (empty unless text is given) or a folder inside; names may
    // hold any bytes but "/" and NUL, and "a/b" makes b inside a.
    std::string file(std::string_view name, std::string_view text = {}) const {
        const std::string p = *this / name;
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }
    std::string folder(std::string_view name) const {
        const std::string p = *this / name;
        std::filesystem::create_directories(p);
        return p;
    }

private:
    std::filesystem::path path_;
};

}  // namespace test_support
