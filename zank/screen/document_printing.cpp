#include "zank/screen/document_printing.hpp"

#include <array>
#include <filesystem>

#include "platform/program_options.hpp"
#include "toolkit/input.hpp"
#include "zank/screen/message_window.hpp"
#include "zank/screen/table.hpp"

namespace zank {

namespace {

constexpr int kPrintErrorMessage = 8;
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kFormFeed = "\f";

// The busy pointer: an hourglass, white on black.
constexpr toolkit::PointerShape kBusyPointer = {
    // screen mask
    0x000F, 0x000F, 0x000F, 0x801F, 0x801F, 0xC03F, 0xE07F, 0xF0FF,
    0xF0FF, 0xE07F, 0xC03F, 0x801F, 0x801F, 0x000F, 0x000F, 0x000F,
    // cursor mask
    0xFFF0, 0x8010, 0xFFF0, 0x4020, 0x5FA0, 0x2F40, 0x1680, 0x0900,
    0x0900, 0x1080, 0x2040, 0x4F20, 0x5FA0, 0xFFF0, 0x8010, 0xFFF0,
};

// One character at a time, each followed by the status test.
bool send(platform::PrinterDevice& printer, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        printer.write(text.substr(i, 1));
        if (!printer.status()) return false;
    }
    return true;
}

// The busy pointer until the object goes.
class BusyPointer {
public:
    BusyPointer() : saved_(toolkit::pointer_shape()) { toolkit::set_pointer_shape(kBusyPointer); }
    ~BusyPointer() { toolkit::set_pointer_shape(saved_); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    toolkit::PointerShape saved_;
};

void show_print_error() { show_message_window(kPrintErrorMessage, 0); }

void show_print_file_notice() {
    constexpr std::array<std::string_view, 5> lines = {"No print spooler (lp) was found", "on this system, so the printout",
                                                       "was written to the file ZANK.PRN", "in the folder of the game log.",
                                                       ""};
    show_notice_window(lines);
}

}  // namespace

bool print_lines(const TextLines& lines, platform::PrinterDevice& printer) {
    if (lines.empty()) return send(printer, kFormFeed);
    int page = 1, on_page = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!send(printer, lines[i]) || !send(printer, kLineEnd)) return false;
        if (++on_page >= kLinesPerPage) {
            const std::string footer = std::string(kLineEnd) + std::string(kPageFooter) + std::to_string(page) +
                                       std::string(kLineEnd) + std::string(kFormFeed);
            if (!send(printer, footer)) return false;
            ++page;
            on_page = 0;
        }
    }
    return send(printer, kFormFeed);
}

std::string printer_file_switch() {
    for (const platform::ProgramSwitchValues& s : platform::program_options().switches)
        if (s.name == kPrinterSwitch && !s.values.empty()) return s.values.front();
    return {};
}

void print_document(std::string_view file_name) {
    bool ok = false;
    bool to_fallback_file = false;
    {
        const BusyPointer busy;
        TextLines lines;
        if (read_text_lines(file_name, kMaxPrintedLines, lines).ok) {
            const std::filesystem::path beside_log =
                std::filesystem::path(table().game.log_path).replace_filename(std::string(kPrintFile));
            platform::Printer printer = platform::choose_printer(printer_file_switch(), beside_log.string());
            ok = printer.device->open() && print_lines(lines, *printer.device);
            // The printout is handed on, or given up, either way.
            ok = printer.device->close() && ok;
            to_fallback_file = printer.kind == platform::PrinterKind::FallbackFile;
        }
    }
    if (!ok) {
        show_print_error();
    } else if (to_fallback_file) {
        show_print_file_notice();
    }
}

}  // namespace zank
