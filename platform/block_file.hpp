// Random-access binary files with DOS-style result codes (io_codes.hpp), and
// the few file-system questions the swap file needs (free space, temporary
// directory).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/io_codes.hpp"

namespace platform {

// An open file, closed when the object goes.
class BlockFile {
public:
    BlockFile() = default;
    ~BlockFile();
    BlockFile(const BlockFile&) = delete;
    BlockFile& operator=(const BlockFile&) = delete;
    BlockFile(BlockFile&& other) noexcept;
    BlockFile& operator=(BlockFile&& other) noexcept;

    // Creates the file empty (emptying an existing one) and holds a lock on
    // it while open; a file locked by another program, or a symbolic link,
    // is refused with 5.
    std::int16_t create(const std::string& path);
    // Opens an existing file for reading and writing, creating it if absent.
    std::int16_t open_or_create(const std::string& path);
    bool is_open() const { return fd_ >= 0; }
    const std::string& path() const { return path_; }

    std::int16_t size(std::int64_t& bytes) const;
    // Exactly data.size() bytes at `position`; fewer is a read error.
    std::int16_t read_at(std::int64_t position, std::span<std::uint8_t> data) const;
    std::int16_t write_at(std::int64_t position, std::span<const std::uint8_t> data);
    // Cuts or extends the file to `bytes`.
    std::int16_t truncate(std::int64_t bytes);
    std::int16_t close();

private:
    int fd_ = -1;
    std::string path_;
};

std::int16_t remove_file(const std::string& path);
bool file_exists(const std::string& path);
// The path made absolute against the current directory.
std::string absolute_path(const std::string& path);
// Bytes free for an ordinary user on the file system holding `directory`.
std::optional<std::uint64_t> free_bytes(const std::string& directory);
// The system's directory for temporary files (TMPDIR, else /tmp).
std::string temp_directory();

}  // namespace platform
