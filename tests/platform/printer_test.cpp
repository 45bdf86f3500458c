// The printer devices: a file, and a spooler program fed through a pipe
// whose failures (no program, a non-zero exit, a reader that stops) are
// printer errors.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/io_codes.hpp"
#include "platform/printer.hpp"
#include "platform/spooler_printer.hpp"
#include "support/run_program.hpp"
#include "support/small_disk.hpp"

namespace {

namespace fs = std::filesystem;

// Writes one byte per call and stops at the first false status, so nothing more is sent to a
// failed device once an error shows.
void send(platform::PrinterDevice& p, std::string_view bytes) {
    for (char c : bytes) {
        p.write(std::string_view(&c, 1));
        if (!p.status()) return;
    }
}

TEST(Printer, FileTakesTheBytesAndIsEmptiedForTheNextPrintout) {
    const std::string path = test_support::temp_path(".prn");
    platform::FilePrinter p(path);
    ASSERT_TRUE(p.open());
    send(p, "a\r\nb\f");
    EXPECT_TRUE(p.status());
    EXPECT_TRUE(p.close());
    EXPECT_EQ(test_support::slurp(path), "a\r\nb\f");
    // Reopening the same path starts a new printout: after this close the file holds only "\f",
    // not the first printout followed by it.
    ASSERT_TRUE(p.open());
    send(p, "\f");
    EXPECT_TRUE(p.close());
    EXPECT_EQ(test_support::slurp(path), "\f");
    fs::remove(path);

    // The parent folder does not exist, so open fails, and status and close go on reporting
    // failure afterwards.
    platform::FilePrinter nowhere(test_support::temp_path("_missing_folder/x.prn"));
    EXPECT_FALSE(nowhere.open());
    EXPECT_FALSE(nowhere.status());
    EXPECT_FALSE(nowhere.close());
}

TEST(Printer, AFileOnAFullDiskKeepsTheOldPrintout) {
    test_support::SmallDisk disk;
    if (!disk.ok()) GTEST_SKIP() << disk.why();
    const std::string path = disk.file("ZANK.PRN", "the old printout");
    // Filling the disk after the old file is written leaves no room for the 8192 new bytes.
    disk.fill();
    platform::FilePrinter p(path);
    ASSERT_TRUE(p.open());
    send(p, std::string(8192, 'x'));
    EXPECT_FALSE(p.status());
    EXPECT_FALSE(p.close());
    EXPECT_EQ(p.failure(), platform::kIoWriteError);
    // A failed printout must leave the previous content untouched and leave no file behind at
    // temporary_name(path).
    EXPECT_EQ(test_support::slurp(path), "the old printout");
    EXPECT_FALSE(fs::exists(platform::temporary_name(path)));
}

TEST(Printer, SpoolerGetsThePrintoutOnItsStandardInput) {
    const std::string out = test_support::temp_path(".spooled");
    // tee copies its standard input into the file named by its argument.
    platform::SpoolerPrinter p("/usr/bin/tee", {out});
    ASSERT_TRUE(p.open());
    std::string text;
    // Lines of 8 to 11 bytes, 20890 bytes in all, which tee must copy byte for byte and in order.
    for (int i = 0; i < 2000; ++i) text += "line " + std::to_string(i) + "\r\n";
    send(p, text);
    EXPECT_TRUE(p.status());
    EXPECT_TRUE(p.close());
    EXPECT_EQ(test_support::slurp(out), text);
    fs::remove(out);
}

TEST(Printer, SpoolerFailuresArePrinterErrors) {
    {
        platform::SpoolerPrinter exits_badly("/bin/false");
        ASSERT_TRUE(exits_badly.open());
        send(exits_badly, "x\r\n");
        // /bin/false exits with status 1 without reading; the three bytes can still be taken by
        // the pipe, so the failure is expected at close.
        EXPECT_FALSE(exits_badly.close()) << "a non-zero exit code";
    }
    {
        // It ends without reading: the pipe breaks, and the program goes on.
        platform::SpoolerPrinter stops_reading("/bin/true");
        ASSERT_TRUE(stops_reading.open());
        const std::string page(4096, 'x');
        // At most 256 pages of 4096 bytes, 1 MiB in all, stopping as soon as status turns false.
        for (int i = 0; i < 256 && stops_reading.status(); ++i) stops_reading.write(page);
        EXPECT_FALSE(stops_reading.status()) << "a broken pipe";
        EXPECT_FALSE(stops_reading.close());
    }
    {
        platform::SpoolerPrinter missing(test_support::temp_path("_no_such_program"));
        // A program that does not exist fails at open, and the device stays failed.
        EXPECT_FALSE(missing.open());
        EXPECT_FALSE(missing.status());
        EXPECT_FALSE(missing.close());
    }
}

TEST(Printer, ProgramIsFoundInAbsoluteFoldersOfThePathOnly) {
    const fs::path dir = test_support::temp_path("_bin");
    fs::create_directories(dir / "a");
    fs::create_directories(dir / "b");
    std::ofstream(dir / "a" / "lp") << "#!/bin/sh\n";  // not executable
    std::ofstream(dir / "b" / "lp") << "#!/bin/sh\n";
    ::chmod((dir / "b" / "lp").c_str(), 0755);
    const std::string a = (dir / "a").string(), b = (dir / "b").string();

    // The lp in a is not executable and is passed over, so the one in b is returned although a
    // comes first.
    EXPECT_EQ(platform::find_program("lp", a + ":" + b), (dir / "b" / "lp").string());
    EXPECT_EQ(platform::find_program("lp", a), std::nullopt);
    EXPECT_EQ(platform::find_program("lp", ""), std::nullopt);
    // A relative folder (the current one, as "" or ".") is never searched.
    const fs::path cwd = fs::current_path();
    // Inside b, both the empty entry before the colon and "." would name b's executable lp, so
    // nullopt shows that neither is searched.
    fs::current_path(dir / "b");
    EXPECT_EQ(platform::find_program("lp", ":."), std::nullopt);
    fs::current_path(cwd);
    EXPECT_EQ(platform::find_program("b/lp", dir.string()), std::nullopt) << "names with a slash are not looked up";
    fs::remove_all(dir);
}

TEST(Printer, ChoiceNamedFileSpoolerOrFallbackFile) {
    const platform::Printer named = platform::choose_printer("out.prn", "ZANK.PRN");
    EXPECT_EQ(named.kind, platform::PrinterKind::NamedFile);
    EXPECT_EQ(named.file, "out.prn");

    const char* saved = std::getenv("PATH");
    // getenv returns null when PATH is unset; that case is saved as an empty string.
    const std::string old_path = saved == nullptr ? "" : saved;
    const fs::path empty = test_support::temp_path("_empty_bin");
    fs::create_directories(empty);
    ::setenv("PATH", empty.c_str(), 1);
    // With PATH naming only an empty folder, no spooler program can be found, so an empty name
    // falls back to the default file.
    const platform::Printer fallback = platform::choose_printer("", "ZANK.PRN");
    ::setenv("PATH", old_path.c_str(), 1);
    EXPECT_EQ(fallback.kind, platform::PrinterKind::FallbackFile);
    EXPECT_EQ(fallback.file, "ZANK.PRN");
    fs::remove_all(empty);
}

}  // namespace
