/*
 * Writes new contents under a fresh temporary name beside a file and then renames that copy over
 * the file, and reads at most a given number of bytes from the start of a regular file. Failures
 * show as false or as an empty result.
 */
#include "kestrin/file_replace.hpp"

#include <fstream>
#include <string>
#include <system_error>

namespace kestrin {

namespace fs = std::filesystem;

bool replace_file(const fs::path& file, std::span<const std::uint8_t> contents) {
    std::error_code ec;
    fs::path temp;
    // Pick a name next to the file that nothing uses yet.
    for (int n = 0; n < 1000; ++n) {
        fs::path candidate = file;
        candidate += ".tmp" + std::to_string(n);
        if (!fs::exists(candidate, ec) && !ec) {
            temp = candidate;
            break;
        }
    }
    // A name whose existence check fails is skipped, so no usable name in .tmp0 to .tmp999 means
    // nothing is written.
    if (temp.empty()) {
        return false;
    }
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            return false;
        }
        out.write(reinterpret_cast<const char*>(contents.data()), static_cast<std::streamsize>(contents.size()));
        out.flush();
        if (!out) {
            out.close();
            fs::remove(temp, ec);
            return false;
        }
    }
    // The contents reach the file's own name only through this rename; on failure the temporary
    // copy is removed.
    fs::rename(temp, file, ec);
    if (ec) {
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

std::vector<std::uint8_t> read_file_start(const fs::path& file, std::size_t max_bytes) {
    // A FIFO or a device would block the read (or never end): only regular
    // files are opened.
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        return {};
    }
    std::vector<std::uint8_t> bytes(max_bytes);
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return {};
    }
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(max_bytes));
    // A file shorter than max_bytes gives a vector cut to the bytes actually read.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

}  // namespace kestrin
