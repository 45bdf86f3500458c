#include "zank/screen/pace.hpp"

#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace zank {

std::string_view pace_word(Pace pace) { return kPaceWords[static_cast<std::size_t>(pace)]; }

std::optional<Pace> pace_from_word(std::string_view word) {
    for (std::size_t i = 0; i < std::size(kPaceWords); ++i)
        if (word == kPaceWords[i]) return static_cast<Pace>(i);
    return std::nullopt;
}

std::optional<Pace> read_pace_file(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    // Nothing longer than a word and its blanks is a pace file.
    std::string text(64, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (in.bad() || text.size() == 64) return std::nullopt;
    constexpr std::string_view kBlanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string::npos) return std::nullopt;
    const std::size_t last = text.find_last_not_of(kBlanks);
    return pace_from_word(std::string_view(text).substr(first, last - first + 1));
}

bool write_pace_file(const std::filesystem::path& file, Pace pace) {
    std::filesystem::path temp = file;
    temp += ".tmp";
    std::error_code ec;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << pace_word(pace) << "\r\n";
        out.flush();
        if (!out) {
            out.close();
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        return false;
    }
    return true;
}

}  // namespace zank
