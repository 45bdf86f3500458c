// Replacing a small file without ever leaving it half written: the new
// contents go to a temporary file in the same directory, which is then
// renamed over the old one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace kestrin {

bool replace_file(const std::filesystem::path& file, std::span<const std::uint8_t> contents);

// Up to max_bytes from the start of a regular file; empty when it cannot be
// read or is not a regular file (a FIFO would block).
std::vector<std::uint8_t> read_file_start(const std::filesystem::path& file, std::size_t max_bytes);

}  // namespace kestrin
