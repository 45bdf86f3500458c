#include "platform/printer.hpp"

#include "platform/spooler_printer.hpp"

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
    if (const std::optional<std::string> spooler = find_spooler())
        return {std::make_unique<SpoolerPrinter>(*spooler), PrinterKind::Spooler, {}};
    return {std::make_unique<FilePrinter>(fallback_file), PrinterKind::FallbackFile, fallback_file};
}

}  // namespace platform
