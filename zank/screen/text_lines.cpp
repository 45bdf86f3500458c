/*
 * Reads a text file into a TextLines list, one allocator record per line slot, and refuses a line
 * that would cut into the memory reserve. read_text_lines reads the file in 4096-byte chunks and
 * builds each line until LF or Ctrl-Z, dropping a trailing CR. It passes each line to store, which
 * splits it into slots of at most kMaxTextLine characters. Any failure clears the list through
 * fail.
 */
#include "zank/screen/text_lines.hpp"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "vmem/allocator.hpp"

namespace zank {

namespace {

constexpr char kEndOfText = 0x1A;  // Ctrl-Z

}  // namespace

bool TextLines::push_back(std::string_view line) {
    line = line.substr(0, kMaxTextLine);
    const auto size = static_cast<std::uint32_t>(line.size());
    // Each record is rounded up to the allocator's granule.
    const std::uint32_t cost = (size + vmem::kBlockGranule - 1) / vmem::kBlockGranule * vmem::kBlockGranule;
    // Refusing whenever the free memory minus this cost would fall below kTextMemoryReserve keeps
    // that reserve for the rest of the program; nothing is allocated then.
    if (vmem::total_free() < cost + kTextMemoryReserve) return false;
    Slot slot;
    slot.size = size;
    // An empty line gets a slot with a null pointer and size 0, which clear skips when freeing.
    if (size != 0) {
        slot.data = static_cast<char*>(vmem::alloc_record(size));
        if (slot.data == nullptr) return false;
        std::memcpy(slot.data, line.data(), size);
    }
    slots_.push_back(slot);
    return true;
}

void TextLines::clear() {
    for (Slot& s : slots_)
        if (s.data != nullptr) vmem::free_block(s.data, s.size);
    slots_.clear();
}

TextRead read_text_lines(std::string_view file_name, std::size_t max_lines, TextLines& list) {
    list.clear();
    TextReadError why = TextReadError::CannotRead;
    // fail reads why by reference when it is called, so each exit reports the reason set just
    // before it.
    const auto fail = [&list, &why] {
        list.clear();
        return TextRead{false, 0, why};
    };
    if (file_name.empty() || file_name.size() > kMaxTextFileName) return fail();
    const std::string name(file_name);
    // A FIFO or a device would block the read: only regular files are read.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(name, ec)) return fail();
    std::ifstream file(name, std::ios::binary);
    if (!file) return fail();

    // A line longer than a line slot goes on in the next slots; an empty
    // line takes one slot.
    const auto store = [&](std::string_view text) {
        do {
            // The count is checked before each slot, so a 300-character line needs two free slots,
            // of 255 and 45 characters.
            if (list.size() >= max_lines) {
                why = TextReadError::TooManyLines;
                return false;
            }
            if (!list.push_back(text.substr(0, kMaxTextLine))) {
                why = TextReadError::OutOfMemory;
                return false;
            }
            text.remove_prefix(std::min(text.size(), kMaxTextLine));
        } while (!text.empty());
        return true;
    };
    // A line that would need more slots than are left fails at once.
    const std::size_t longest = kMaxTextLine * (max_lines + 1);
    std::string line;
    bool ended = false;
    char buffer[4096];
    while (!ended) {
        file.read(buffer, sizeof buffer);
        if (file.gcount() <= 0) break;
        const std::string_view chunk(buffer, static_cast<std::size_t>(file.gcount()));
        for (char c : chunk) {
            if (c == kEndOfText) {
                ended = true;
                break;
            }
            if (c != '\n') {
                line.push_back(c);
                if (line.size() > longest) {
                    why = TextReadError::TooManyLines;
                    return fail();
                }
                continue;
            }
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (!store(line)) return fail();
            line.clear();
        }
    }
    // Reaching end of file sets only the eof and fail bits, so only a real read error ends here.
    if (file.bad()) {
        why = TextReadError::CannotRead;
        return fail();
    }
    // A last line with no LF, or one ended by Ctrl-Z, is still stored.
    if (!line.empty()) {
        if (line.back() == '\r') line.pop_back();
        if (!store(line)) return fail();
    }
    return {true, list.size(), TextReadError::None};
}

}  // namespace zank
