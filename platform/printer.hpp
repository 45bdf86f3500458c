// The printer: a character device that takes the bytes of a printout and
// answers a status test after each, as a parallel printer port did.  Three
// devices stand behind it: the system's print spooler (spooler_printer.hpp),
// a file, and in the browser a download of the text.
#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

namespace platform {

class PrinterDevice {
public:
    virtual ~PrinterDevice() = default;
    // Starts a printout; false (and the status false) when the device cannot
    // take one.
    virtual bool open() = 0;
    // Sends bytes; a failure shows in the next status test.
    virtual void write(std::string_view bytes) = 0;
    // The status test: true while the device is ready and nothing failed.
    virtual bool status() const = 0;
    // Ends the printout and hands it on; false when anything failed, the
    // end included (the spooler's exit code, the file's last write).
    virtual bool close() = 0;
    // After a failure: the system's error, when the device knows it (a
    // file's "no space left"); empty otherwise.
    virtual std::error_code error() const { return {}; }
};

// The printout written to a file, created afresh (an old one is emptied).
class FilePrinter final : public PrinterDevice {
public:
    explicit FilePrinter(std::string path) : path_(std::move(path)) {}
    bool open() override;
    void write(std::string_view bytes) override;
    bool status() const override;
    bool close() override;
    std::error_code error() const override { return error_; }

private:
    // Marks the failure, keeping the first error the system reported.
    void fail();

    std::string path_;
    std::ofstream file_;
    bool failed_ = false;
    std::error_code error_;
};

enum class PrinterKind : std::uint8_t {
    Spooler,       // the system's print spooler
    NamedFile,     // the file the user named on the command line
    FallbackFile,  // no spooler on this system: a file beside the program's other files
    Download,      // in a browser: the printout offered to the player as a file to save
};

struct Printer {
    std::unique_ptr<PrinterDevice> device;
    PrinterKind kind = PrinterKind::Spooler;
    std::string file;  // the file written, for the two file kinds
};

// The printer of this run: the named file when one is given, else the
// system's print spooler when one is installed, else `fallback_file`.  In a
// browser build (no spooler) the printout is downloaded, under the name of
// `fallback_file` (web_printer.cpp).
Printer choose_printer(const std::string& named_file, const std::string& fallback_file);

// The browser's printer: the bytes are kept and handed to the player as a
// download named `file_name` when the printout ends (web builds only).
std::unique_ptr<PrinterDevice> make_download_printer(std::string file_name);

}  // namespace platform
