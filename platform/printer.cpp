#include "platform/printer.hpp"

#include <filesystem>
#include <utility>

#ifndef __EMSCRIPTEN__
#include "platform/spooler_printer.hpp"
#endif

namespace platform {

bool FilePrinter::open() {
    // A printout can be made again: it is not flushed to the disk.
    open_ = file_.open(path_, Flush::Plain) == 0;
    return open_;
}

void FilePrinter::write(std::string_view bytes) { file_.write(bytes); }

bool FilePrinter::status() const { return open_ && file_.failure() == 0; }

bool FilePrinter::close() {
    const bool was_open = std::exchange(open_, false);
    return file_.commit() == 0 && was_open;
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
