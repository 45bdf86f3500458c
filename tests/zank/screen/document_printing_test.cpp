// Reading a text file into line slots with its limits, and the printout's
// page layout on a printer that records what it gets (or fails).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/run_program.hpp"
#include "vmem/allocator.hpp"
#include "zank/screen/document_printing.hpp"
#include "zank/screen/text_lines.hpp"

namespace {

namespace fs = std::filesystem;

// Each test gets a freshly started allocator and its own files on disk; TearDown shuts the
// allocator down, puts the arena back to its default size and deletes every file the test made.
class TextFiles : public ::testing::Test {
protected:
    void SetUp() override { vmem::allocator_start(20480); }
    void TearDown() override {
        vmem::allocator_shutdown();
        // One test shrinks the arena, so it is reset here; otherwise later tests would start with
        // the smaller size.
        vmem::set_arena_size(vmem::kDefaultArenaBytes);
        for (const std::string& f : files_) fs::remove(f);
    }
    std::string file(const std::string& bytes) {
        // The file count goes into the name, so several files in one test never overwrite each
        // other.
        const std::string path = test_support::temp_path("_" + std::to_string(files_.size()) + ".doc");
        // Binary mode keeps "\r\n" and Ctrl-Z exactly as given in the test bytes.
        std::ofstream(path, std::ios::binary) << bytes;
        files_.push_back(path);
        return path;
    }
    std::vector<std::string> files_;
};

std::vector<std::string> read_all(const zank::TextLines& lines) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < lines.size(); ++i) out.emplace_back(lines[i]);
    return out;
}

TEST_F(TextFiles, LinesEndWithCrLfOrLfAndCtrlZEndsTheText) {
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    // A lone "\r" stays inside its line. A line longer than 255 characters fills as many slots as
    // it needs: 600 = 255 + 255 + 90, then "y" takes a fourth slot.
    const Case cases[] = {
        {"", {}},
        {"one\r\ntwo\r\n", {"one", "two"}},
        {"one\ntwo", {"one", "two"}},
        {"\r\n\r\nx\r\n", {"", "", "x"}},
        {"a\rb\r\n", {"a\rb"}},
        {"kept\r\n\x1A" "dropped\r\n", {"kept"}},
        {std::string(600, 'x') + "\r\ny", {std::string(255, 'x'), std::string(255, 'x'), std::string(90, 'x'), "y"}},
    };
    for (const Case& c : cases) {
        zank::TextLines lines;
        const zank::TextRead r = zank::read_text_lines(file(c.bytes), 500, lines);
        EXPECT_TRUE(r.ok) << c.bytes;
        EXPECT_EQ(r.count, c.lines.size()) << c.bytes;
        EXPECT_EQ(read_all(lines), c.lines) << c.bytes;
    }
}

TEST_F(TextFiles, TooManyLinesAMissingFileOrALongNameFailWithNothingKept) {
    std::string five_hundred;
    for (int i = 0; i < 500; ++i) five_hundred += "line\r\n";
    zank::TextLines lines;
    EXPECT_TRUE(zank::read_text_lines(file(five_hundred), 500, lines).ok);
    EXPECT_EQ(lines.size(), 500u);

    // This call reuses `lines`, which still holds the earlier 500. File 501 is one line too many,
    // so the old contents must be gone as well.
    const std::string over = file(five_hundred + "one more\r\n");
    const zank::TextRead r = zank::read_text_lines(over, 500, lines);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.count, 0u);
    EXPECT_EQ(r.error, zank::TextReadError::TooManyLines);
    EXPECT_TRUE(lines.empty());
    // A last line of 256 characters needs a second slot.
    const zank::TextRead long_last =
        zank::read_text_lines(file(std::string(499, '\n') + std::string(256, 'x')), 500, lines);
    EXPECT_FALSE(long_last.ok);
    EXPECT_EQ(long_last.error, zank::TextReadError::TooManyLines);

    // A name that cannot be opened as a file gives CannotRead, whatever the reason.
    for (const std::string& name : {test_support::temp_path("_missing.doc"), ::testing::TempDir(), std::string(80, 'a')}) {
        SCOPED_TRACE(name);  // missing, a folder, a name of 80 characters
        const zank::TextRead unreadable = zank::read_text_lines(name, 500, lines);
        EXPECT_FALSE(unreadable.ok);
        EXPECT_EQ(unreadable.error, zank::TextReadError::CannotRead);
    }
}

TEST_F(TextFiles, ReadingStopsWhenMemoryRunsShortAndGivesItBack) {
    // 400 lines of 200 characters come to 80,000 bytes of text, more than a 64 KiB arena can hold.
    vmem::set_arena_size(64 * 1024);
    vmem::allocator_start(20480);
    const std::uint32_t free_before = vmem::total_free();
    std::string big;
    for (int i = 0; i < 400; ++i) big += std::string(200, 'x') + "\r\n";
    zank::TextLines lines;
    const zank::TextRead r = zank::read_text_lines(file(big), 500, lines);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, zank::TextReadError::OutOfMemory);
    EXPECT_TRUE(lines.empty());
    // The slots allocated before memory ran out must all be released again.
    EXPECT_EQ(vmem::total_free(), free_before);
}

// A printer that records the bytes, and fails from a given byte on.
class RecordingPrinter final : public platform::PrinterDevice {
public:
    // With SIZE_MAX as the default limit, the printer never fails.
    explicit RecordingPrinter(std::size_t fail_at = SIZE_MAX) : fail_at_(fail_at) {}
    bool open() override { return true; }
    void write(std::string_view bytes) override {
        if (failed_) {
            // Writes after a failure are counted, not recorded, so a test can see whether
            // print_lines kept sending.
            ++writes_after_failure_;
            return;
        }
        for (char c : bytes) {
            // The byte at index fail_at_ is dropped and the failure stays latched. With fail_at_ 0
            // even the first byte is lost.
            if (got.size() == fail_at_) {
                failed_ = true;
                return;
            }
            got.push_back(c);
        }
    }
    bool status() const override { return !failed_; }
    bool close() override { return !failed_; }

    std::string got;
    int writes_after_failure_ = 0;

private:
    std::size_t fail_at_;
    bool failed_ = false;
};

std::string document(int n) {
    std::string s;
    for (int i = 1; i <= n; ++i) s += "line " + std::to_string(i) + "\r\n";
    return s;
}

// A blank line, the page number, then a form feed.
std::string footer(int page) { return "\r\n                 Page - " + std::to_string(page) + "\r\n\f"; }

TEST_F(TextFiles, PagesOf56LinesWithAFooterAndAFormFeedAtTheEnd) {
    struct Case {
        int lines;
        std::string printed;
    };
    const Case cases[] = {
        {0, "\f"},
        {1, document(1) + "\f"},
        {56, document(56) + footer(1) + "\f"},
        {57, document(56) + footer(1) + "line 57\r\n\f"},
        {112, document(56) + footer(1) + document(112).substr(document(56).size()) + footer(2) + "\f"},
    };
    for (const Case& c : cases) {
        zank::TextLines lines;
        ASSERT_TRUE(zank::read_text_lines(file(document(c.lines)), 500, lines).ok);
        RecordingPrinter printer;
        EXPECT_TRUE(zank::print_lines(lines, printer));
        EXPECT_EQ(printer.got, c.printed) << c.lines << " lines";
    }
}

TEST_F(TextFiles, PrintingStopsAtThePrinterError) {
    zank::TextLines lines;
    ASSERT_TRUE(zank::read_text_lines(file(document(60)), 500, lines).ok);
    for (std::size_t fail_at : {std::size_t{0}, std::size_t{7}, document(56).size() + 5}) {
        RecordingPrinter printer(fail_at);
        EXPECT_FALSE(zank::print_lines(lines, printer));
        EXPECT_EQ(printer.got.size(), fail_at);
        EXPECT_EQ(printer.writes_after_failure_, 0) << "nothing is sent after the failed character";
    }
}

}  // namespace
