// The documentation reader on arbitrary bytes: every line fits its slot,
// the lines put back together (with the line ends and the long lines'
// breaks) give the text up to a Ctrl-Z, and a failure keeps nothing.
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "vmem/allocator.hpp"
#include "zank/screen/text_lines.hpp"

namespace {

// The file the bytes go through, removed at the end of the run.
struct TempFile {
    std::string path = "/tmp/fuzz_zank_text_" + std::to_string(::getpid()) + ".doc";
    ~TempFile() { std::remove(path.c_str()); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const TempFile file;
    static const std::string& path = file.path;
    static const bool started = (vmem::allocator_start(20480), true);
    (void)started;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

    zank::TextLines lines;
    const zank::TextRead r = zank::read_text_lines(path, 50, lines);
    if (!r.ok) {
        if (r.count != 0 || !lines.empty()) std::abort();
        return 0;
    }
    if (r.count != lines.size() || r.count > 50) std::abort();
    std::string text = bytes.substr(0, bytes.find('\x1A'));
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].size() > zank::kMaxTextLine || lines[i].find('\n') != std::string_view::npos) std::abort();
        joined += lines[i];
    }
    // Without the line ends, the text and the lines hold the same characters.
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') continue;
        if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] == '\n')) continue;
        plain += text[i];
    }
    if (plain != joined) std::abort();
    return 0;
}
