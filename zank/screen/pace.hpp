// The pace of the computer seats.  At the normal pace the table stands still
// for a moment after each computer play or pass that another computer seat
// answers, so that the player can follow the play; at the fast pace they
// play on at once.  AUTO always plays at once.
//
// The pace is kept in a small text file of its own beside the settings
// (one word, "normal" or "fast"), so that the settings record keeps its
// size; the --pace switch sets it for one run.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace zank {

enum class Pace : std::uint8_t { Normal, Fast };

inline constexpr std::string_view kPaceFile = "zank.pac";
inline constexpr std::string_view kPaceSwitch = "--pace";
// The words of the switch and the file.
inline constexpr std::string_view kPaceWords[] = {"normal", "fast"};
// The moment after a computer play at the normal pace.
inline constexpr int kPacePauseMs = 330;

std::string_view pace_word(Pace pace);
std::optional<Pace> pace_from_word(std::string_view word);

// The pace in the file: nothing when there is no file or it does not hold
// one of the words (blanks and a line end around it are allowed).
std::optional<Pace> read_pace_file(const std::filesystem::path& file);
// Writes the word and a line end, whole (platform/whole_files.hpp).  The
// result code of platform/io_codes.hpp: 0 when written, else the older file
// is left as it was.
std::int16_t write_pace_file(const std::filesystem::path& file, Pace pace);

}  // namespace zank
