#include "platform/printer.hpp"

#include <filesystem>

#ifndef __EMSCRIPTEN__
#include "platform/spooler_printer.hpp"
#endif

namespace platform {

bool FilePrinter::open() {
    file_.open(path_, std::ios::binary | std::ios::trunc);
    failed_ = !file_;
    return !failed_;
}

void FilePrinter::write(std::string_view bytes) {
    if (!file_.is_open()) {
        failed_ = true;
        return;
    }
    file_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file_) failed_ = true;
}

bool FilePrinter::status() const { return !failed_ && file_.is_open(); }

bool FilePrinter::close() {
    if (file_.is_open()) {
        file_.flush();
        if (!file_) failed_ = true;
        file_.close();
        if (file_.fail()) failed_ = true;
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
