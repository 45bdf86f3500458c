/*
 * Appends an entry to a file all at once, remembering the old size first so that a failed write or
 * close can cut the file back to it.
 */
#include "vmem/data_files.hpp"

#include <cstdio>
#include <string>
#include <system_error>

namespace vmem {

bool append_whole(const std::filesystem::path& file, std::string_view bytes) {
    std::error_code ec;
    const bool existed = std::filesystem::exists(file, ec);
    // A missing file counts as length 0, so a failed first write leaves it empty.
    const std::uintmax_t old_size = existed ? std::filesystem::file_size(file, ec) : 0;
    if (ec) {
        return false;
    }
    std::FILE* f = std::fopen(file.c_str(), "ab");
    if (f == nullptr) {
        return false;
    }
    // Unbuffered: the entry goes to the file in one write call.
    std::setvbuf(f, nullptr, _IONBF, 0);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    const bool closed = std::fclose(f) == 0;
    if (written && closed) {
        return true;
    }
    std::filesystem::resize_file(file, old_size, ec);
    return false;
}

}  // namespace vmem
