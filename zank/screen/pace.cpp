/*
 * Converts the pace between its enum and its word, and reads or writes it as a one-word text file.
 * The enum value indexes kPaceWords, so Normal and Fast must keep the order of the words.
 */
#include "zank/screen/pace.hpp"

#include <iterator>
#include <string>
#include <vector>

#include "platform/whole_files.hpp"

namespace zank {

// Indexes kPaceWords by the enum value, with no range check.
std::string_view pace_word(Pace pace) { return kPaceWords[static_cast<std::size_t>(pace)]; }

// The match is exact, case included: "Fast" or "fast " give nothing.
std::optional<Pace> pace_from_word(std::string_view word) {
    for (std::size_t i = 0; i < std::size(kPaceWords); ++i)
        if (word == kPaceWords[i]) return static_cast<Pace>(i);
    return std::nullopt;
}

std::optional<Pace> read_pace_file(const std::filesystem::path& file) {
    // Nothing longer than a word and its blanks is a pace file.
    constexpr std::size_t kLongest = 64;
    const std::vector<std::uint8_t> bytes = platform::read_file_start(file, kLongest);
    // At most 64 bytes are read, and getting all 64 means the file may be longer, so it is
    // refused; a 63-byte file is still read.
    if (bytes.size() >= kLongest) return std::nullopt;
    const std::string text(bytes.begin(), bytes.end());
    constexpr std::string_view kBlanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string::npos) return std::nullopt;
    const std::size_t last = text.find_last_not_of(kBlanks);
    // For " fast\r\n", first is 1 and last is 4, giving "fast"; blanks between two words stay in,
    // so "fast normal" matches nothing.
    return pace_from_word(std::string_view(text).substr(first, last - first + 1));
}

std::int16_t write_pace_file(const std::filesystem::path& file, Pace pace) {
    // The word is written with a CR LF line end, which read_pace_file trims off again.
    return platform::replace_file(file, std::string(pace_word(pace)) + "\r\n");
}

}  // namespace zank
