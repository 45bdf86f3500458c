#include "platform/printer.hpp"

#include <cerrno>
#include <filesystem>

#ifndef __EMSCRIPTEN__
#include "platform/spooler_printer.hpp"
#endif

namespace platform {

void FilePrinter::fail() {
    if (!failed_ && errno != 0) error_ = std::error_code(errno, std::generic_category());
    failed_ = true;
}

bool FilePrinter::open() {
    failed_ = false;
    error_ = {};
    errno = 0;
    file_.open(path_, std::ios::binary | std::ios::trunc);
    if (!file_) fail();
    return !failed_;
}

void FilePrinter::write(std::string_view bytes) {
    if (!file_.is_open()) {
        failed_ = true;
        return;
    }
    errno = 0;
    file_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file_) fail();
}

bool FilePrinter::status() const { return !failed_ && file_.is_open(); }

bool FilePrinter::close() {
    if (file_.is_open()) {
        errno = 0;
        file_.flush();
        if (!file_) fail();
        file_.close();
        if (file_.fail()) fail();
    }
    return !failed_;
}

Printer choose_printer(const std::string& named_file, const std::string& fallback_file) {
    if (!named_file.empty()) return {std::make_unique<FilePrinter>(named_file), PrinterKind::NamedFile, named_file};
#ifdef __EMSCRIPTEN__
    // A page has no spooler, and a file in the browser's storage is out of
    // the player's reach: the printout is downloaded instead.
    const std::string name = std::filesystem::path(fallback_file).filename().string();
    return {make_download_printer(name), PrinterKind::Download, name};
#else
    if (const std::optional<std::string> spooler = find_spooler())
        return {std::make_unique<SpoolerPrinter>(*spooler), PrinterKind::Spooler, {}};
    return {std::make_unique<FilePrinter>(fallback_file), PrinterKind::FallbackFile, fallback_file};
#endif
}

}  // namespace platform
