// The printer: a character device that takes the bytes of a printout and
// answers a status test after each, as a parallel printer port did.  Three
// devices stand behind it: the system's print spooler (spooler_printer.hpp),
// a file, and in the browser a download of the text.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/whole_files.hpp"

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
};

// The printout written to a file: a temporary file beside it until the
// printout ends, then renamed over the old one, so a printout that fails
// (a full disk) leaves the old file as it was.
class FilePrinter final : public PrinterDevice {
public:
    explicit FilePrinter(std::string path) : path_(std::move(path)) {}
    bool open() override;
    void write(std::string_view bytes) override;
    bool status() const override;
    bool close() override;
    // Why the printout failed: a result code of io_codes.hpp, 0 if it did not.
    std::int16_t failure() const { return file_.failure(); }

private:
    std::string path_;
    FileReplacement file_;
    bool open_ = false;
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
