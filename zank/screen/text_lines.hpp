// A plain text file read into memory line by line, for printing: each line
// is kept in a record of exactly its own length from the program's
// allocator, in a list of line slots.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace zank {

// The limits of reading: file names of at most 79 characters, lines of at
// most 255 characters (a longer line goes on in the next one, so nothing
// is lost), and at least 1000 bytes of memory left after each line.
inline constexpr std::size_t kMaxTextFileName = 79;
inline constexpr std::size_t kMaxTextLine = 255;
inline constexpr std::uint32_t kTextMemoryReserve = 1000;

class TextLines {
public:
    TextLines() = default;
    ~TextLines() { clear(); }
    TextLines(const TextLines&) = delete;
    TextLines& operator=(const TextLines&) = delete;

    // Stores a copy of the line (at most kMaxTextLine characters); false,
    // storing nothing, when less than kTextMemoryReserve bytes would remain.
    bool push_back(std::string_view line);
    // Releases every line.
    void clear();
    std::size_t size() const { return slots_.size(); }
    bool empty() const { return slots_.empty(); }
    std::string_view operator[](std::size_t i) const { return {slots_[i].data, slots_[i].size}; }

private:
    struct Slot {
        char* data = nullptr;
        std::uint32_t size = 0;
    };
    std::vector<Slot> slots_;
};

enum class TextReadError : std::uint8_t { None, CannotRead, TooManyLines, OutOfMemory };

struct TextRead {
    bool ok = false;
    std::size_t count = 0;
    // Why it failed.
    TextReadError error = TextReadError::None;
};

// Reads the file's lines into `list` (emptied first).  Lines end with CR LF
// (a lone LF too); a Ctrl-Z ends the text as in a DOS file.  Fails, with
// the list released and a count of 0, when the name is too long, the file
// cannot be opened or read (or is not a regular file), more than
// `max_lines` lines are in it, or memory runs short.
TextRead read_text_lines(std::string_view file_name, std::size_t max_lines, TextLines& list);

}  // namespace zank
