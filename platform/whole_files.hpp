// Files written whole, shared with both rules engines (plain C++ in its
// interface).  A small file is replaced through a temporary file beside it,
// flushed to the disk and then renamed over the old one, so a killed run, a
// full disk or a read-only folder never leaves a half-written file and never
// loses the old one; a log entry is appended whole or not at all.
//
// Every temporary file is named `NAME.writing` beside its `NAME`.  A writer
// holds a lock on it while it is open, so two runs in one folder take turns;
// one left behind by a killed run is taken over (emptied) by the next write
// of the same file and removed at start-up by `remove_stale_temporaries`.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr std::string_view kTemporarySuffix = ".writing";

// `file` with the temporary suffix appended.
std::filesystem::path temporary_name(const std::filesystem::path& file);

enum class Flush : std::uint8_t {
    ToDisk,  // a player's data: flushed to the disk before the rename
    Plain,   // output that can be made again (a printout)
};

// Replaces `file` by `contents` (a device or a pipe named as the file, such
// as /dev/null, is written in place, never replaced).  The result is a DOS result code of
// block_file.hpp: 0 when the new file is in place, else 3 (no such folder),
// 5 (the folder or file cannot be written) or 101 (a write failed, a full
// disk); the old file is then unchanged and no temporary file is left.
std::int16_t replace_file(const std::filesystem::path& file, std::span<const std::uint8_t> contents,
                          Flush flush = Flush::ToDisk);
std::int16_t replace_file(const std::filesystem::path& file, std::string_view contents, Flush flush = Flush::ToDisk);

// The same, written piece by piece (a printout): open() makes the temporary
// file, write() adds to it, commit() puts it in place.  The first failure
// sticks and is answered by every later call; a replacement not committed
// is abandoned (its temporary file removed) when the object goes.
class FileReplacement {
public:
    FileReplacement() = default;
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    std::int16_t open(const std::filesystem::path& file, Flush flush = Flush::ToDisk);
    std::int16_t write(std::span<const std::uint8_t> bytes);
    std::int16_t write(std::string_view bytes);
    std::int16_t commit();
    void abandon();
    // 0 while nothing failed.
    std::int16_t failure() const { return failure_; }

private:
    void fail(std::int16_t code);

    std::filesystem::path file_, temp_;
    Flush flush_ = Flush::ToDisk;
    int fd_ = -1;
    bool direct_ = false;  // a device or a pipe, written in place
    std::int16_t failure_ = 0;
};

// Appends `bytes` to the file, creating it when missing, in one write.  When
// the write fails part way (a full disk), the file is cut back to its old
// length, so that it never holds half an entry for the next one to be glued
// to, and a file this call created is removed again.  The result is a code
// as for replace_file.
std::int16_t append_whole(const std::filesystem::path& file, std::string_view bytes);

// A damaged file the program will not trust is kept for the player to look
// at: renamed to `NAME.bad`, replacing an older one.  The result code of
// io_codes.hpp.
inline constexpr std::string_view kKeptAsideSuffix = ".bad";
std::filesystem::path kept_aside_name(const std::filesystem::path& file);
std::int16_t keep_aside(const std::filesystem::path& file);

// Removes every `*.writing` file in `folder` that no running program holds.
// Returns how many were removed.
int remove_stale_temporaries(const std::filesystem::path& folder);

// Up to max_bytes from the start of a regular file; empty when it cannot be
// read or is not a regular file (a FIFO would block).
std::vector<std::uint8_t> read_file_start(const std::filesystem::path& file, std::size_t max_bytes);

// What a failed write's result code means, for a message to the player:
// "the disk is full", "the folder cannot be written to", ...
std::string_view write_failure_text(std::int16_t code);

}  // namespace platform
