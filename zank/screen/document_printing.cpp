/*
 * Prints a text file and reports the outcome in a notice window. print_document reads the file
 * through read_text_lines, capped at kMaxPrintedLines. It then takes a printer from
 * choose_printer, using the --printer switch value and a file path beside the game log, and runs
 * open, print_lines and close on its device. The lines and path for the notice are gathered while
 * the busy pointer is up and shown only after it is gone. The notice appears on failure, or when
 * the printout fell back to a file; a spooler or named-file success shows nothing.
 */
#include "zank/screen/document_printing.hpp"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/program_options.hpp"
#include "platform/whole_files.hpp"
#include "toolkit/busy_pointer.hpp"
#include "toolkit/input.hpp"
#include "zank/screen/message_window.hpp"
#include "zank/screen/table.hpp"

namespace zank {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kFormFeed = "\f";

// One character at a time, each followed by the status test.
bool send(platform::PrinterDevice& printer, std::string_view text) {
    // Each character is written on its own, so an error stops output within one character of where
    // it arose; empty text writes nothing and answers true.
    for (std::size_t i = 0; i < text.size(); ++i) {
        printer.write(text.substr(i, 1));
        if (!printer.status()) return false;
    }
    return true;
}

// A file's full path, as the player can look for it.
std::string full_path(std::string_view name) {
    std::error_code ec;
    const std::filesystem::path p = std::filesystem::absolute(std::filesystem::path(name), ec);
    // When absolute fails, the name is returned just as given; lexically_normal folds "." and ".."
    // in the text without looking at the disk.
    return ec ? std::string(name) : p.lexically_normal().string();
}

// A message window: two lines, then where (a file's path) on two more; the
// fifth line stays empty, clear of the OK button.
void show_lines_and_path(std::vector<std::string> lines, std::string_view where) {
    // The path takes at most two lines, so two message lines plus the path stay within the five
    // lines a notice shows.
    if (!where.empty())
        for (std::string& l : fit_message_text(where, 2)) lines.push_back(std::move(l));
    const std::vector<std::string_view> views(lines.begin(), lines.end());
    show_notice_window(views);
}

constexpr std::string_view kPrintErrorLine = "An error has occured in printing:";

// None and CannotRead both fall through to the general wording.
std::string_view reading_problem(TextReadError error) {
    switch (error) {
    case TextReadError::TooManyLines: return "the document has over 500 lines.";
    case TextReadError::OutOfMemory: return "memory ran short reading the document.";
    case TextReadError::None:
    case TextReadError::CannotRead: break;
    }
    return "the document cannot be read.";
}

// For the two file kinds the device's own failure code becomes the words, such as why a write
// failed; spooler and download failures have fixed texts.
std::string printer_problem(const platform::Printer& printer) {
    switch (printer.kind) {
    case platform::PrinterKind::Spooler: return "the print spooler (lp) failed.";
    case platform::PrinterKind::Download: return "the printout could not be handed on.";
    case platform::PrinterKind::NamedFile:
    case platform::PrinterKind::FallbackFile: break;
    }
    return std::string(platform::write_failure_text(printer.device->failure())) + ".";
}

}  // namespace

bool print_lines(const TextLines& lines, platform::PrinterDevice& printer) {
    // With no lines, a lone form feed is the whole printout.
    if (lines.empty()) return send(printer, kFormFeed);
    int page = 1, on_page = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!send(printer, lines[i]) || !send(printer, kLineEnd)) return false;
        if (++on_page >= kLinesPerPage) {
            // The leading CR LF ends the 56th line's CR LF with an empty line, then the footer
            // text and page number follow.
            const std::string footer = std::string(kLineEnd) + std::string(kPageFooter) + std::to_string(page) +
                                       std::string(kLineEnd) + std::string(kFormFeed);
            if (!send(printer, footer)) return false;
            ++page;
            on_page = 0;
        }
    }
    return send(printer, kFormFeed);
}

// Empty when the switch was not given.
std::string printer_file_switch() { return platform::switch_value(kPrinterSwitch).value_or(std::string()); }

void print_document(std::string_view file_name) {
    // The window after the busy pointer: what happened, and where.
    std::vector<std::string> lines;
    std::string path;
    {
        // The busy pointer lives only in this block, so it is gone before any window opens at the
        // end.
        const toolkit::BusyPointer busy;
        TextLines text;
        const TextRead read = read_text_lines(file_name, kMaxPrintedLines, text);
        if (!read.ok) {
            lines = {std::string(kPrintErrorLine), std::string(reading_problem(read.error))};
            path = "Document: " + full_path(file_name);
        } else {
            // The log path's file name is swapped for kPrintFile, so the fallback printout lands
            // in the log's folder.
            const std::filesystem::path beside_log =
                std::filesystem::path(table().game.log_path).replace_filename(std::string(kPrintFile));
            platform::Printer printer = platform::choose_printer(printer_file_switch(), beside_log.string());
            // If open fails, print_lines is never called.
            bool ok = printer.device->open() && print_lines(text, *printer.device);
            // The printout is handed on, or given up, either way.
            ok = printer.device->close() && ok;
            // Only a printout sent to a file has a path worth naming in the window.
            const bool to_file = printer.kind == platform::PrinterKind::NamedFile ||
                                 printer.kind == platform::PrinterKind::FallbackFile;
            if (!ok) {
                lines = {std::string(kPrintErrorLine), printer_problem(printer)};
                if (to_file) {
                    path = "File: " + full_path(printer.file);
                } else {
                    lines.emplace_back("Check that the printer is on and");
                    lines.emplace_back("that its print queue takes jobs.");
                }
            } else if (printer.kind == platform::PrinterKind::FallbackFile) {
                lines = {"No print spooler (lp) was found, so", "the printout was written to the file"};
                path = full_path(printer.file);
            }
        }
    }
    // Empty lines mean nothing needs telling, so no window opens.
    if (!lines.empty()) show_lines_and_path(std::move(lines), path);
}

}  // namespace zank
